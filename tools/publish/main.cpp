/*
 * Parses the options and then makes one kind of output: a Debian package when a package path is
 * given, else a bundle folder when one is given, else a single executable. On failure it prints
 * the error on stderr and exits with 1.
 */
#include "CBundleMaker.h"
#include "CDebianPackager.h"
#include "CPublishCommandLine.h"
#include "CPublisher.h"

#include <cstdio>

namespace
{

int reportFailure(const std::string& error)
{
	fprintf(stderr, "helixpane-publish: %s\n", error.c_str());
	return 1;
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	CPublishCommandLine commandLine;
	int exitCode = 0;
	// exitCode is 0 after --help and non-zero after a usage error.
	if (!commandLine.parse(argc, argv, exitCode))
		return exitCode;
	const SPackageRequest& package = commandLine.getPackageRequest();
	if (!package.debianPackagePath.empty())
	{
		CDebianPackager packager(commandLine.getRequest(), package);
		return packager.make() ? 0 : reportFailure(packager.getError());
	}
	if (!package.bundleFolder.empty())
	{
		CBundleMaker bundle(commandLine.getRequest(), package.bundleFolder, package.name);
		return bundle.make() ? 0 : reportFailure(bundle.getError());
	}
	CPublisher publisher(commandLine.getRequest());
	return publisher.publish() ? 0 : reportFailure(publisher.getError());
}
