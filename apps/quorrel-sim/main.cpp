// quorrel-sim: the game's math from the command line. The same rules a player's spin runs
// (draw with the reel rule, evaluation, pricing, features), without the reels' animation.
#include <cstdio>
#include <string>
#include <vector>

#include "SimCommands.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "math/GameTables.h"
#include "paylines/LineSystemLoader.h"

// Exit status 2 means the arguments do not fit, 1 that a stage's paylines cannot be used, and 0
// follows a help request; otherwise the chosen command's own result is passed on.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = parseSimOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "quorrel-sim: %s\n", error.c_str());
        std::fprintf(stderr, "Run 'quorrel-sim --help' for usage.\n");
        return 2;
    }
    // Answered before resources are touched, so help works without an installed game. A negative
    // stage selects the general usage text, otherwise the command's own help is printed.
    if (options->help) {
        std::fputs(
            options->stage < 0 ? simUsage().c_str() : simCommandHelp(options->command).c_str(),
            stdout);
        return 0;
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setInstallName("quorrel");  // installed: <prefix>/share/quorrel/res
    if (!options->resourceRoot.empty()) {
        files->setResourceRoot(options->resourceRoot);
    }
    files->setSearchPaths({"res/stageinfo", "res"});
    // Report is handled apart because it can cover several machines. Their layouts are loaded and
    // checked before runReport starts, so a bad stage ends the program before the report is begun.
    if (options->command == SimCommand::Report) {
        std::vector<ReportMachine> machines;
        // With the all option this runs from 1 to kStageCount; otherwise both bounds are the
        // chosen stage and the body runs once. Stages count from 1 here but from 0 in the loader,
        // hence the stage - 1 in its calls.
        for (int stage = options->all ? 1 : options->stage;
             stage <= (options->all ? slotmath::kStageCount : options->stage); ++stage) {
            ReportMachine m{stage, LineSystemLoader::loadLineLayout(stage - 1)};
            if (m.layout.maxLines == 0) {
                std::fprintf(stderr, "quorrel-sim: stage %d has no usable paylines (%s)\n", stage,
                             LineSystemLoader::stageInfoFileName(stage - 1).c_str());
                return 1;
            }
            // An unset line count passes, and so does one equal to maxLines; the limit is known
            // only once the layout is loaded, so option parsing has not settled it.
            if (options->lines && *options->lines > m.layout.maxLines) {
                std::fprintf(stderr, "quorrel-sim: stage %d has %d lines; --lines %d is too many\n",
                             stage, m.layout.maxLines, *options->lines);
                return 2;
            }
            machines.push_back(std::move(m));
        }
        return runReport(*options, machines, stdout);
    }
    // The remaining commands work on one stage and share this layout, with the same two checks as
    // above.
    const slotmath::LineLayout layout = LineSystemLoader::loadLineLayout(options->stage - 1);
    if (layout.maxLines == 0) {
        std::fprintf(stderr, "quorrel-sim: stage %d has no usable paylines (%s)\n", options->stage,
                     LineSystemLoader::stageInfoFileName(options->stage - 1).c_str());
        return 1;
    }
    if (options->lines && *options->lines > layout.maxLines) {
        std::fprintf(stderr, "quorrel-sim: stage %d has %d lines; --lines %d is too many\n",
                     options->stage, layout.maxLines, *options->lines);
        return 2;
    }
    // Every case but Report returns directly.
    switch (options->command) {
        case SimCommand::Eval:
            return runEval(*options, layout, stdout);
        case SimCommand::Run:
            return runRun(*options, layout, stdout);
        case SimCommand::Par:
            return runPar(*options, layout, stdout);
        case SimCommand::Report:
            break;  // above
        case SimCommand::Rounds:
            return runRounds(*options, layout, stdout);
    }
    return 2;
}
