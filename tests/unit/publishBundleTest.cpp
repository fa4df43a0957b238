// Published applications for desktops without the player's libraries: the self-contained folder
// and the Debian package the publishing tool makes of the real player.
#include "document/publishedExecutable.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>

using namespace irr;

namespace
{

//! The Debian packages of the base system a bundle relies on: the C library, the compiler's
//! run-time libraries, OpenGL with GLX, the X11 client libraries (with what they need) and ALSA.
const std::set<std::string> BASE_PACKAGES = { "libc6", "libstdc++6", "libgcc-s1", "libgl1", "libglx0", "libglvnd0",
	"libopengl0", "libx11-6", "libxcb1", "libxau6", "libxdmcp6", "libbsd0", "libmd0", "libxext6", "libxxf86vm1", "libasound2" };

//! What a shell command prints on standard output.
std::string outputOf(const std::string& command, int* status = 0)
{
	hxtest::TempFolder folder;
	const int result = hxtest::runCommand(command + " > " + folder.file("out") + " 2>&1");
	if (status)
		*status = result;
	const std::vector<u8> bytes = hxtest::readWholeFile(folder.file("out"));
	return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> linesOf(const std::string& text)
{
	std::vector<std::string> lines;
	std::istringstream in(text);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

//! The installed package each library came from, by its path (empty for none). The loader names
//! libraries through links and through /lib, which is /usr/lib here, while a package names each
//! file where it put it: every spelling is asked, in one query.
std::map<std::string, std::string> owningPackages(const std::vector<std::string>& paths)
{
	std::map<std::string, std::vector<std::string>> spellings;
	std::string command = "dpkg-query --search";
	for (const std::string& path : paths)
	{
		char real[4096];
		const std::string canonical = realpath(path.c_str(), real) ? real : path;
		spellings[path] = { path, canonical, "/usr" + path, "/usr" + canonical };
		for (const std::string& name : spellings[path])
			command += " " + hxtest::shellQuoted(name);
	}
	std::map<std::string, std::string> ownerOfName;
	for (const std::string& line : linesOf(outputOf(command + " 2>/dev/null")))
	{
		const size_t separator = line.rfind(": /");
		if (separator != std::string::npos)
			ownerOfName.emplace(line.substr(separator + 2), line.substr(0, line.find_first_of(":,")));
	}
	std::map<std::string, std::string> owners;
	for (const std::string& path : paths)
		for (const std::string& name : spellings[path])
			if (owners[path].empty() && ownerOfName.count(name))
				owners[path] = ownerOfName[name];
	return owners;
}

//! One bundle and one package of a small application, made once for every test here.
class PublishedBundle : public ::testing::Test
{
protected:
	// CTest runs every test in a process of its own: each makes only what it looks at.
	static void SetUpTestSuite()
	{
		Folder = new hxtest::TempFolder();
		IrrlichtDevice* device = hxtest::createNullDevice();
		hxtest::writeWholeFile(Folder->file("logo.png"), hxtest::pngBytes(device->getVideoDriver(), 64, 32));
		device->drop();
		hxtest::writeWholeFile(Folder->file("app.vesk"), hxtest::twoScenesDocument());
		BundleStatus = -1;
		PackageStatus = -1;
	}
	static void TearDownTestSuite() { delete Folder; }

	static std::string inputs()
	{
		return " --document " + hxtest::shellQuoted(Folder->file("app.vesk")) + " --loading-image "
			+ hxtest::shellQuoted(Folder->file("logo.png"));
	}

	//! The status of publishing the bundle Courtyard, published at the first call.
	static int bundleStatus()
	{
		if (BundleStatus < 0)
			BundleStatus = publish(inputs() + " --bundle " + hxtest::shellQuoted(Folder->file("Courtyard")));
		return BundleStatus;
	}

	//! The status of publishing the package courtyard_1.2.3.deb, published at the first call.
	static int packageStatus()
	{
		if (PackageStatus < 0)
			PackageStatus = publish(inputs() + " --deb " + hxtest::shellQuoted(Folder->file("courtyard_1.2.3.deb"))
				+ " --name Courtyard --version 1.2.3 --maintainer 'Ann Author <ann@example.org>' --description "
				+ hxtest::shellQuoted("A walk in the courtyard\nWith a lamp and crates.\n\nAnd a second paragraph."));
		return PackageStatus;
	}

	static int publish(const std::string& arguments)
	{
		return hxtest::runCommand(hxtest::shellQuoted(hxtest::builtProgram("helixpane-publish")) + arguments + " 2>> "
			+ hxtest::shellQuoted(Folder->file("stderr")));
	}

	static std::string errors()
	{
		const std::vector<u8> bytes = hxtest::readWholeFile(Folder->file("stderr"));
		return std::string(bytes.begin(), bytes.end());
	}

	//! Every library the loader resolves for the file at path lies in the bundle's lib/ or comes
	//! from a package of the base system.
	static void expectResolvedInsideOrFromBase(const std::string& path, const std::string& bundle)
	{
		std::vector<std::string> outside;
		const std::vector<std::string> lines = linesOf(outputOf("env -u LD_LIBRARY_PATH ldd " + hxtest::shellQuoted(path)));
		ASSERT_GT(lines.size(), 5u) << path;
		for (const std::string& line : lines)
		{
			EXPECT_EQ(line.find("not found"), std::string::npos) << path << ": " << line;
			const size_t arrow = line.find(" => /");
			if (arrow == std::string::npos)
				continue;
			const std::string resolved = line.substr(arrow + 4, line.rfind(" (") - arrow - 4);
			if (resolved.compare(0, bundle.size() + 5, bundle + "/lib/") != 0)
				outside.push_back(resolved);
		}
		for (const auto& owner : owningPackages(outside))
			EXPECT_TRUE(BASE_PACKAGES.count(owner.second)) << path << " uses " << owner.first << " of '" << owner.second << "'";
	}

	static hxtest::TempFolder* Folder;
	static int BundleStatus;
	static int PackageStatus;
};

hxtest::TempFolder* PublishedBundle::Folder = 0;
int PublishedBundle::BundleStatus = -1;
int PublishedBundle::PackageStatus = -1;

} // end anonymous namespace

TEST_F(PublishedBundle, EveryLibraryResolvesInsideTheBundleOrFromTheBaseSystem)
{
	ASSERT_EQ(bundleStatus(), 0) << errors();
	const std::string bundle = Folder->file("Courtyard");
	EXPECT_NE(outputOf("readelf -d " + hxtest::shellQuoted(bundle + "/Courtyard")).find("(RUNPATH)            Library runpath: [$ORIGIN/lib]"),
		std::string::npos);
	expectResolvedInsideOrFromBase(bundle + "/Courtyard", bundle);
	// The network library is loaded by name at the first request, and brings its own along.
	ASSERT_TRUE(hxtest::readWholeFile(bundle + "/lib/libcurl.so.4").size() > 0);
	expectResolvedInsideOrFromBase(bundle + "/lib/libcurl.so.4", bundle);
	// The libraries of a desktop's base system stay out.
	for (const char* base : { "libc.so.6", "libstdc++.so.6", "libGL.so.1", "libX11.so.6", "libasound.so.2" })
		EXPECT_TRUE(hxtest::readWholeFile(bundle + "/lib/" + base).empty()) << base;
}

TEST_F(PublishedBundle, CarriesTheLicenceOfEveryLibraryItCopies)
{
	ASSERT_EQ(bundleStatus(), 0) << errors();
	const std::string bundle = Folder->file("Courtyard");
	// Where the system's loader finds each library the bundle carries a copy of.
	std::map<std::string, std::string> systemPath;
	for (const std::string& line : linesOf(outputOf("ldconfig -p")))
	{
		const size_t arrow = line.find(" => ");
		const size_t name = line.find_first_not_of(" \t");
		if (arrow != std::string::npos && name < arrow)
			systemPath.emplace(line.substr(name, line.find(' ', name) - name), line.substr(arrow + 4));
	}
	std::vector<std::string> copied;
	for (const std::string& library : linesOf(outputOf("ls " + hxtest::shellQuoted(bundle + "/lib"))))
		copied.push_back(systemPath[library]);
	std::set<std::string> needed;
	for (const auto& owner : owningPackages(copied))
		needed.insert(owner.second);
	EXPECT_GE(needed.size(), 10u);
	for (const std::string& package : needed)
		EXPECT_GT(hxtest::readWholeFile(bundle + "/licenses/" + package + "/copyright").size(), 0u) << package;
}

TEST_F(PublishedBundle, BundledExecutableStartsOnItsOwnLibrariesAndPlaysItsDocument)
{
	ASSERT_EQ(bundleStatus(), 0) << errors();
	const std::string executable = Folder->file("Courtyard/Courtyard");
	// Without a display the player stops once it finds no window; it came that far only if
	// the loader found every library it needs.
	int status = 0;
	const std::string said = outputOf("env -u DISPLAY -u LD_LIBRARY_PATH LD_DEBUG=libs " + hxtest::shellQuoted(executable), &status);
	EXPECT_EQ(said.find("error while loading shared libraries"), std::string::npos) << said;
	EXPECT_NE(status, 127) << said;
	EXPECT_NE(said.find("calling init: " + Folder->file("Courtyard/lib/libmozjs-102.so.0")), std::string::npos) << said;
	EXPECT_EQ(hxtest::runCommand(hxtest::shellQuoted(hxtest::builtProgram("helixpane-run")) + " " + hxtest::shellQuoted(executable)
				  + " --frames 2 --out " + hxtest::shellQuoted(Folder->file("run")) + " > /dev/null 2>&1"),
		0);
}

TEST_F(PublishedBundle, RefusesAFolderThatIsInTheWay)
{
	const std::string inTheWay = Folder->file("taken");
	mkdir(inTheWay.c_str(), 0755);
	hxtest::writeWholeFile(inTheWay + "/keep.txt", { 'k' });
	EXPECT_EQ(publish(" --document " + hxtest::shellQuoted(Folder->file("app.vesk")) + " --bundle " + hxtest::shellQuoted(inTheWay)), 1);
	EXPECT_NE(errors().find("'" + inTheWay + "' is in the way"), std::string::npos) << errors();
	EXPECT_EQ(linesOf(outputOf("ls -A " + hxtest::shellQuoted(inTheWay))), std::vector<std::string>{ "keep.txt" });
	EXPECT_EQ(linesOf(outputOf("ls -A " + hxtest::shellQuoted(Folder->path()) + " | grep '^\\.taken'")).size(), 0u);
}

TEST_F(PublishedBundle, DebianPackageDescribesItselfAndHoldsTheBundleMenuEntryAndIcon)
{
	ASSERT_EQ(packageStatus(), 0) << errors();
	const std::string package = Folder->file("courtyard_1.2.3.deb");
	const std::string info = outputOf("dpkg-deb --info " + hxtest::shellQuoted(package));
	for (const char* field : { " Package: courtyard\n", " Version: 1.2.3\n", " Maintainer: Ann Author <ann@example.org>\n",
			 " Description: A walk in the courtyard\n  With a lamp and crates.\n  .\n  And a second paragraph.\n",
			 " Section: games\n", "libc6 (>= ", "libasound2", "libgl1", "libx11-6" })
		EXPECT_NE(info.find(field), std::string::npos) << field << " in\n" << info;
	EXPECT_EQ(info.find("libmozjs"), std::string::npos) << info;

	const std::string contents = outputOf("dpkg-deb --contents " + hxtest::shellQuoted(package));
	for (const char* file : { " ./opt/Courtyard/Courtyard\n", " ./opt/Courtyard/lib/libmozjs-102.so.0\n",
			 " ./opt/Courtyard/lib/libcurl.so.4\n", " ./opt/Courtyard/licenses/libmozjs-102-0/copyright\n",
			 " ./usr/share/applications/courtyard.desktop\n", " ./usr/share/icons/hicolor/256x256/apps/courtyard.png\n" })
		EXPECT_NE(contents.find(file), std::string::npos) << file;
	for (const std::string& line : linesOf(contents))
		EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
	EXPECT_NE(contents.find("-rwxr-xr-x root/root"), std::string::npos);
}

TEST_F(PublishedBundle, DebianPackageInstallsRunsAndRemovesCleanly)
{
	ASSERT_EQ(packageStatus(), 0) << errors();
	const std::string root = Folder->file("root");
	const std::string admin = root + "/var/lib/dpkg";
	ASSERT_EQ(hxtest::runCommand("mkdir -p " + hxtest::shellQuoted(admin + "/info") + " " + hxtest::shellQuoted(admin + "/updates")
				  + " " + hxtest::shellQuoted(admin + "/triggers") + " && touch " + hxtest::shellQuoted(admin + "/status")),
		0);
	const std::string dpkg = "dpkg --force-not-root --force-depends --force-script-chrootless --log=/dev/null --root="
		+ hxtest::shellQuoted(root);
	int status = 0;
	const std::string installed = outputOf(dpkg + " --install " + hxtest::shellQuoted(Folder->file("courtyard_1.2.3.deb")), &status);
	ASSERT_EQ(status, 0) << installed;

	const std::string entry = outputOf("cat " + hxtest::shellQuoted(root + "/usr/share/applications/courtyard.desktop"));
	EXPECT_NE(entry.find("\nExec=/opt/Courtyard/Courtyard\n"), std::string::npos) << entry;
	EXPECT_NE(entry.find("\nIcon=courtyard\n"), std::string::npos) << entry;
	EXPECT_NE(entry.find("\nComment=A walk in the courtyard\n"), std::string::npos) << entry;
	const std::string icon = outputOf("identify -format '%wx%h %[channels]' " + hxtest::shellQuoted(root + "/usr/share/icons/hicolor/256x256/apps/courtyard.png"));
	EXPECT_EQ(icon.find("256x256 srgba"), 0u) << icon;
	// The logo is twice as wide as high: transparent above and below it.
	EXPECT_EQ(outputOf("convert " + hxtest::shellQuoted(root + "/usr/share/icons/hicolor/256x256/apps/courtyard.png")
				  + " -format '%[pixel:p{128,10}] %[pixel:p{128,128}]' info:"),
		"srgba(0,0,0,0) srgba(200,100,50,1)");
	EXPECT_EQ(hxtest::runCommand(hxtest::shellQuoted(hxtest::builtProgram("helixpane-run")) + " " + hxtest::shellQuoted(root + "/opt/Courtyard/Courtyard")
				  + " --frames 2 --out " + hxtest::shellQuoted(Folder->file("installed-run")) + " > /dev/null 2>&1"),
		0);

	const std::string removed = outputOf(dpkg + " --purge courtyard", &status);
	ASSERT_EQ(status, 0) << removed;
	EXPECT_EQ(outputOf("cd " + hxtest::shellQuoted(root) + " && find . -mindepth 1 -not -path './var*'"), "");
}

TEST(ReleasePlayer, CarriesNoDebugInformationWhichStaysBesideItByBuildId)
{
	if (!HX_PLAYER_DEBUG_INFO_SPLIT)
		GTEST_SKIP() << "sanitizer builds keep the debug information in the player";
	const std::string player = hxtest::builtProgram("helixpane-player");
	const std::string sections = outputOf("readelf -S " + hxtest::shellQuoted(player));
	EXPECT_EQ(sections.find(".debug_info"), std::string::npos);
	EXPECT_EQ(sections.find(".symtab"), std::string::npos);
	EXPECT_NE(sections.find(".gnu_debuglink"), std::string::npos);
	const std::string notes = outputOf("readelf -n " + hxtest::shellQuoted(player));
	const size_t id = notes.find("Build ID: ");
	ASSERT_NE(id, std::string::npos) << notes;
	const std::string buildId = notes.substr(id + 10, notes.find('\n', id) - id - 10);
	const std::string debugFile = hxtest::buildFile("debug/.build-id/" + buildId.substr(0, 2)) + "/" + buildId.substr(2) + ".debug";
	EXPECT_NE(outputOf("readelf -S " + hxtest::shellQuoted(debugFile)).find(".debug_info"), std::string::npos) << debugFile;
	// A debugger reads the player's own functions and lines through it.
	EXPECT_NE(outputOf("gdb -batch -iex " + hxtest::shellQuoted("set debug-file-directory " + hxtest::buildFile("debug"))
				  + " -ex 'info line main' " + hxtest::shellQuoted(player)).find("player/main.cpp"),
		std::string::npos);

	// The published demo: the player and what it appends, under 5 MB beside its document.
	SPublishedTrailer trailer;
	io::IReadFile* demo = readPublishedTrailer(hxtest::builtProgram("helixpane-demo").c_str(), trailer);
	ASSERT_NE(demo, nullptr);
	EXPECT_LT(demo->getSize() - trailer.documentSize, 5l << 20);
	demo->drop();
}