#ifndef HX_FOREIGN_EXECUTABLES_H
#define HX_FOREIGN_EXECUTABLES_H

#include <irrTypes.h>

#include <string>
#include <vector>

namespace hxtest
{

class TempFolder;

//! The smallest valid 64-bit Windows program: headers and one code section whose entry returns.
std::vector<irr::u8> minimalWindowsExecutable();

//! The header of a 64-bit macOS executable without load commands.
std::vector<irr::u8> minimalMacExecutable();

//! Writes folder/bundleName laid out as a macOS application bundle holding executable as
//! Contents/MacOS/executableName and, when propertyList is true, an Info.plist that names it.
//! Answers the bundle's path.
std::string writeApplicationBundle(const TempFolder& folder, const std::string& bundleName,
	const std::string& executableName, const std::vector<irr::u8>& executable, bool propertyList);

} // end namespace hxtest

#endif
