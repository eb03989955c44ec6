/*
 * Starts the level editor through ProgramApp::Main, with its own install step, scene and
 * --work-dir option.
 */
#include <CLI/CLI.hpp>

#include <filesystem>

#include "app/common/ProgramApp.h"
#include "app/editor/EditorComposition.h"

int main(int argc, char** argv) {
    // Static so that both lambdas, which capture nothing, can reach it: option parsing fills it
    // and install reads it.
    static std::string workFolder;
    return ProgramApp::Main(
        argc, argv,
        {.name = "cropfit-editor",
         .description = "Cropfit level editor: draw boards, cut and lay out rounds, export levels",
         .version = CROPFIT_VERSION,
         .install =
             [] {
                 // A relative folder is tied to the current directory; an empty one is passed on
                 // as empty, which selects the default.
                 EditorComposition::Install(workFolder.empty() ? "" : std::filesystem::absolute(workFolder).string());
             },
         .scene = "EditorScene",
         .addOptions =
             [](CLI::App& app) {
                 app.add_option("--work-dir", workFolder,
                                "The makers' working area holding EditorSetting/ and orgData/ "
                                "(default: two folders above the program's data)");
             }});
}
