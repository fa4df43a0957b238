#ifndef HX_DEBIAN_PACKAGES_H
#define HX_DEBIAN_PACKAGES_H

#include <string>
#include <vector>

//! The installed Debian package each of paths belongs to (packages[i] for paths[i], without its
//! architecture). A path is also looked up as the file it links to and below /usr, since the
//! loader names libraries through links and through /lib, which is /usr/lib here. False with
//! error naming the first path that belongs to no package.
bool findOwningPackages(const std::vector<std::string>& paths, std::vector<std::string>& packages, std::string& error);

//! The licence file an installed package carries.
std::string packageLicenceFile(const std::string& package);

//! The architecture packages are built for here, as Debian names it (amd64, arm64, …).
bool findDebianArchitecture(std::string& architecture, std::string& error);

#endif
