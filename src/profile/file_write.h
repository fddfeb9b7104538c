#pragma once

// The one way the program saves a file (init.txt, motd.txt, every profile file): the whole new
// content or nothing, with the old file's rights kept.

#include <string>

namespace serevane::profile {

// Makes `contents` the whole content of the file at `path`.
//
// - A new file, or one that replaces the old file: the content goes to a temporary file in the
//   same folder, which takes the old file's owner, group, mode, access list and extended
//   attributes and is then renamed over it. Where the folder takes no new file, or the new file
//   cannot be made the old one's exact copy (another user's file, an attribute this user may not
//   set), the old file is written in place: the room is reserved first, then the content is
//   written, the file cut to its length and synced.
// - Symbolic links are followed as the kernel's protected-links rule (fs.protected_symlinks=1)
//   would follow them, whatever the system's setting: a link in a sticky folder that others may
//   write is followed only when it belongs to the operator or to the folder's owner. The file a
//   link names is written; the link stays.
// - Only a regular file is written: a folder, pipe, device or socket is refused.
// - A file this user may not write is refused.
//
// Every step is checked. On failure `reason` gets the system's words for it (or ours where the
// system has none), the old file stays whole and no temporary file is left behind.
bool saveWholeFile(const std::string& path, const std::string& contents, std::string* reason);

} // namespace serevane::profile
