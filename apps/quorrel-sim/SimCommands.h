// The commands of quorrel-sim. Each writes its report to `out` and returns the exit code.
#pragma once

#include <cstdio>

#include "SimOptions.h"
#include "math/Paylines.h"

int runEval(const SimOptions& options, const slotmath::LineLayout& layout, std::FILE* out);
int runRun(const SimOptions& options, const slotmath::LineLayout& layout, std::FILE* out);
int runPar(const SimOptions& options, const slotmath::LineLayout& layout, std::FILE* out);
int runRounds(const SimOptions& options, const slotmath::LineLayout& layout, std::FILE* out);
