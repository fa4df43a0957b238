#ifndef HX_RUN_PROGRAM_H
#define HX_RUN_PROGRAM_H

#include <string>
#include <vector>

//! What a program that ran said.
struct SProgramOutput
{
	std::string standardOutput;
	std::string standardError;
	//! The exit status; -1 when the program could not be started or did not end by itself.
	int status = -1;
};

//! Runs arguments[0] (found on PATH) with the arguments, no shell between, and waits for it.
//! Answers true when it ran and ended with status 0.
bool runProgram(const std::vector<std::string>& arguments, SProgramOutput& output);

//! The program's first line of standard error, or a line that says it did not run: what a
//! failure report quotes.
std::string describeFailure(const std::vector<std::string>& arguments, const SProgramOutput& output);

#endif
