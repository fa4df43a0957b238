#ifndef HX_FONTCONFIG_LEAK_SUPPRESSION_H
#define HX_FONTCONFIG_LEAK_SUPPRESSION_H

// Fontconfig keeps the parts of its patterns and character sets as offsets from the object
// rather than as pointers, so the leak checker finds no reference to them while the fonts the
// manager keeps (and the configuration it loads once for the process) still hold those
// patterns. What our own code allocates is still checked. Included once by each target that
// matches fonts.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libfontconfig.so\n";
}

#endif
