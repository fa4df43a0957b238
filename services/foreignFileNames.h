#ifndef HX_FOREIGN_FILE_NAMES_H
#define HX_FOREIGN_FILE_NAMES_H

#include <ILogger.h>
#include <irrString.h>

//! Documents and scripts written on other systems name files with backslashes, drive letters
//! and letters in any case. When a name does not exist as written, it is looked for with
//! backslashes as separators, without a drive letter ("c:\a" is "/a"), and folder by folder
//! ignoring the case of ASCII letters, where an entry of exactly the name wins over its case
//! variants. Relative names stay relative to the working directory.

//! True when name stands for another existing path here, which is then in found. With
//! mayBeCreated, the last part may be missing: found is then the folder found, followed by that
//! part as written (unless the folder holds it in another case).
bool findForeignFileName(const irr::c8* name, bool mayBeCreated, irr::core::stringc& found);

//! The path to open for name: the one found as above, said in one line of logger (may be null);
//! name itself when it exists as written or nothing else is found.
irr::core::stringc resolveForeignFileName(const irr::c8* name, irr::ILogger* logger);

//! The path to create or replace the file name under, found and logged the same way.
irr::core::stringc resolveForeignFileNameToCreate(const irr::c8* name, irr::ILogger* logger);

#endif
