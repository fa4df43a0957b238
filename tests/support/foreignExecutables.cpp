#include "tests/support/foreignExecutables.h"

#include "tests/support/testSupport.h"

#include <sys/stat.h>

using namespace irr;

namespace hxtest
{

namespace
{

void put16(std::vector<u8>& bytes, size_t at, u32 value)
{
	bytes[at] = u8(value);
	bytes[at + 1] = u8(value >> 8);
}

void put32(std::vector<u8>& bytes, size_t at, u32 value)
{
	put16(bytes, at, value & 0xFFFF);
	put16(bytes, at + 2, value >> 16);
}

void put64(std::vector<u8>& bytes, size_t at, u64 value)
{
	put32(bytes, at, u32(value));
	put32(bytes, at + 4, u32(value >> 32));
}

} // end anonymous namespace

std::vector<u8> minimalWindowsExecutable()
{
	const size_t FILE_ALIGNMENT = 0x200;
	const u32 SECTION_ALIGNMENT = 0x1000;
	std::vector<u8> pe(2 * FILE_ALIGNMENT, 0);
	// The DOS header and where the PE header starts.
	pe[0] = 'M';
	pe[1] = 'Z';
	const size_t header = 0x40;
	put32(pe, 0x3C, u32(header));
	pe[header] = 'P';
	pe[header + 1] = 'E';
	// File header: x86-64, one section, a PE32+ optional header of 240 bytes, an executable image.
	const size_t file = header + 4;
	put16(pe, file + 0, 0x8664);
	put16(pe, file + 2, 1);
	put16(pe, file + 16, 240);
	put16(pe, file + 18, 0x0022);
	// Optional header.
	const size_t optional = file + 20;
	put16(pe, optional + 0, 0x20B);
	put32(pe, optional + 4, u32(FILE_ALIGNMENT));
	put32(pe, optional + 16, SECTION_ALIGNMENT);
	put32(pe, optional + 20, SECTION_ALIGNMENT);
	put64(pe, optional + 24, 0x140000000ull);
	put32(pe, optional + 32, SECTION_ALIGNMENT);
	put32(pe, optional + 36, u32(FILE_ALIGNMENT));
	put16(pe, optional + 40, 6);
	put16(pe, optional + 48, 6);
	put32(pe, optional + 56, 2 * SECTION_ALIGNMENT);
	put32(pe, optional + 60, u32(FILE_ALIGNMENT));
	put16(pe, optional + 68, 2); // a windowed program
	put64(pe, optional + 72, 0x100000);
	put64(pe, optional + 80, 0x1000);
	put64(pe, optional + 88, 0x100000);
	put64(pe, optional + 96, 0x1000);
	put32(pe, optional + 108, 16);
	// The code section, whose one instruction returns.
	const size_t section = optional + 240;
	const char name[] = ".text";
	for (size_t i = 0; i < sizeof(name) - 1; ++i)
		pe[section + i] = u8(name[i]);
	put32(pe, section + 8, 1);
	put32(pe, section + 12, SECTION_ALIGNMENT);
	put32(pe, section + 16, u32(FILE_ALIGNMENT));
	put32(pe, section + 20, u32(FILE_ALIGNMENT));
	put32(pe, section + 36, 0x60000020);
	pe[FILE_ALIGNMENT] = 0xC3;
	return pe;
}

std::vector<u8> minimalMacExecutable()
{
	std::vector<u8> header(32, 0);
	put32(header, 0, 0xFEEDFACF);
	put32(header, 4, 0x01000007);
	put32(header, 8, 3);
	put32(header, 12, 2);
	return header;
}

std::string writeApplicationBundle(const TempFolder& folder, const std::string& bundleName,
	const std::string& executableName, const std::vector<u8>& executable, bool propertyList)
{
	const std::string bundle = folder.file(bundleName);
	mkdir(bundle.c_str(), 0755);
	mkdir((bundle + "/Contents").c_str(), 0755);
	mkdir((bundle + "/Contents/MacOS").c_str(), 0755);
	writeWholeFile(bundle + "/Contents/MacOS/" + executableName, executable);
	chmod((bundle + "/Contents/MacOS/" + executableName).c_str(), 0755);
	if (propertyList)
	{
		const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
			"\t<key>CFBundleName</key>\n\t<string>Something else</string>\n"
			"\t<key>CFBundleExecutable</key>\n\t<string>" + executableName + "</string>\n</dict>\n</plist>\n";
		writeWholeFile(bundle + "/Contents/Info.plist", std::vector<u8>(text.begin(), text.end()));
	}
	return bundle;
}

} // end namespace hxtest
