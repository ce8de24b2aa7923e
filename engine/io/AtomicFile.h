#pragma once
// Crash-safe file replacement.
//
// writeFileAtomically() promises that after a crash, a kill or a power cut at any moment the
// file at `path` is either the complete old content or the complete new content, never a torn
// mix: the bytes go to a temporary file in the same folder, are flushed to the disk, the
// temporary is renamed over the target and the folder itself is flushed so the rename sticks.
// On failure the old file is left untouched, the temporary is removed, one log line names
// the path and the reason, and errno holds the failed step's error when false is returned.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

[[nodiscard]] bool writeFileAtomically(const std::string& path, std::string_view bytes);

// The same for a file named by someone else (a screenshot path from a script): it replaces
// only a regular file. Anything else at `path` (a symbolic link, a device node, a folder, a
// pipe) is refused and left untouched, with one log line; false then.
[[nodiscard]] bool writeRegularFileAtomically(const std::string& path, std::string_view bytes);

// Renames a file that could not be understood to "<path>.damaged-YYYYMMDD-HHMMSS" (local
// time; "-2", "-3"... appended when that name is taken) so that it can be recovered by hand,
// and logs one line naming both files and the reason. Returns the new name, or "" when nothing
// was moved.
std::string moveFileAside(const std::string& path, const std::string& reason = "");

// Removes temporaries that an interrupted writeFileAtomically(path, ...) left beside `path`
// (a process killed between creating and renaming its temporary). Returns how many were
// removed. Call it when no other writer of the same file can be running (at launch).
int removeStaleTemporaries(const std::string& path);

// The file a replacement of `path` must write: `path` itself, or, when `path` is a symbolic
// link, the file it leads to (so the link stays a link, and the temporary and the rename
// happen in the target's folder). Nothing, with *why set to one clause naming the link, when
// the link leads nowhere (its target is missing, or the links loop).
std::optional<std::string> resolveFileLink(const std::string& path, std::string* why);

// Creates a folder and its missing parents (mode 0755). True when the folder exists afterwards.
bool createDirectories(const std::string& path);

}  // namespace engine
