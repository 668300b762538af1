#pragma once

// The new version of a file, written beside it under a temporary name and
// renamed over it once complete: whatever happens to the process, the file's
// name gives either the whole old file or the whole new one. A kill can leave
// the temporary file behind, named ".NAME.vornacle-tag-XXXXXX" so that it is
// hidden and never taken for a song.

#include <string>

#include "tags/id3v2/internal/FileHandle.h"

namespace vornacle::id3v2::internal {

class FileReplacement {
public:
    // Creates the temporary file in the folder of the file `path` leads to,
    // which is `original`, opened: a symbolic link stays as it is and its
    // target is replaced. Throws IoFailure: kFolderNotWritable when the folder
    // takes no new file, kNoSpace when the disk has no room even for its name,
    // kOpenError when `path` leads to no file in a folder, kIoError.
    FileReplacement(const std::string& path, const FileHandle& original);
    // Removes the temporary file, unless it has replaced the old one.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The temporary file, open for reading and writing.
    FileHandle& file() { return file_; }

    // Gives the new file the mode and, where permitted, the owner of
    // `original`, waits until it is on the disk, renames it over the old file
    // and flushes the folder, so that even a power cut after the return
    // leaves the new file.
    void commit(const FileHandle& original);

private:
    std::string target_;  // the old file, links resolved
    std::string folder_;
    std::string temporary_;
    FileHandle file_;
    bool committed_ = false;
};

}  // namespace vornacle::id3v2::internal
