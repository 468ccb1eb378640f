// Files the commands write beside their text output (the pictures now; tracks and pages
// later): written whole or not at all, and never over one of the command's inputs.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Writes a file whole, or leaves what stood at its path as it was.
// Given: path, the file to write; contents.
// Returns: true when the file holds contents; false with why ("No space left on device")
//   when it could not be written, the file at path then untouched.
// Notes:
//  1. The contents go to a temporary file in the target's folder, are flushed to the disk
//     and renamed over the target in one step, so that a full disk, a fault or a signal
//     leaves the old file or the new one, never half a file. A new file takes the
//     permissions that the umask gives; a file written over keeps its own.
//  2. A path that is a symbolic link writes the file it points to, the link kept. A path
//     that names something other than a regular file (a terminal, a pipe, /dev/null) is
//     written in place: there is no file to keep.
bool WriteFileWhole(const std::string& path, std::string_view contents, std::string& why);

// Whether two paths name one existing file: the same device and inode, however spelt.
// Returns: false when either does not exist.
bool SameFile(const std::string& a, const std::string& b);

// Whether an open descriptor (standard input, say) is the file at a path.
// Returns: false when the path does not exist or the descriptor is not open.
bool SameFile(int descriptor, const std::string& path);

}  // namespace cli
