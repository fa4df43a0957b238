#ifndef HX_BUNDLE_FILES_H
#define HX_BUNDLE_FILES_H

#include <string>
#include <sys/types.h>

//! A new folder of mode 0755 beside path (in the same folder, so that it can be renamed into
//! place), named after it; empty with error set when none can be made.
std::string makeFolderBeside(const std::string& path, std::string& error);

//! Copies the file at from (following links) to the new file to, with mode.
bool copyFile(const std::string& from, const std::string& to, mode_t mode, std::string& error);

//! Writes text as the new file path, with mode.
bool writeTextFile(const std::string& path, const std::string& text, mode_t mode, std::string& error);

//! Makes the folder and the folders above it that are missing, each of mode 0755.
bool makeFolders(const std::string& path, std::string& error);

//! Removes a folder this program made, with everything in it.
void removeMadeFolder(const std::string& path);

//! Moves the folder made at from to path, which must not exist or be an empty folder.
bool moveFolderInPlace(const std::string& from, const std::string& path, std::string& error);

//! True when nothing is at path, or an empty folder.
bool isFreeForFolder(const std::string& path);

//! The size of everything in the folder, in KiB as Debian counts it (each file rounded up).
unsigned long long folderSizeInKiB(const std::string& path);

#endif
