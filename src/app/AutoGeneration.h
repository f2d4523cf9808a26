// The unattended run (switch A): reads the project file named by switch I, computes it and
// writes its cutting program to the file named by switch O, or to standard output. No window.
#pragma once

#include <string>
#include <vector>

// Runs the unattended generation with AppCfg's input and output file. Raises EAppError when
// there is no input file, when -O came without a value, or when reading, generating or writing
// fails; nothing is written then. A name without a directory part that is not found in the
// program's folder, while the current folder is another one, says how to name the current
// folder's file; an output written there under such a name gets a warning line that says the same.
void RunAutoGeneration();

// Reads inFile, computes the project, generates the checked program and saves it to outFile
// exactly as named (no extension added; empty: standard output). The output is refused before
// anything is read when it is the input or a file of the program (RefuseOutputOverInputs). The
// project must be a project file whose numbers and integers are all usable
// (RefuseUnusableValues); flags that are no whole number and empty values are read with a
// warning line each on standard error. A panel type without a program still writes the two-byte
// program and prints a warning line; so does a program that cuts no panel out of its block
// (hpgl/PanelCut.h): it is written, and the run ends as any other.
void GenerateFromProjectFile(const std::string& inFile, const std::string& outFile);

// Raises EAppError OutputIsInput when output is one of inputs (the same file, however named), or
// OutputIsProgramFile when it is a file the program is made of: the running program, or one of
// kProgramFileNames beside it or in its library folder. An output that does not exist yet
// passes.
void RefuseOutputOverInputs(const std::string& output, const std::vector<std::string>& inputs);
