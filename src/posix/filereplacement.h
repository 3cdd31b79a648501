#pragma once

#include <string>
#include <string_view>

// A file written beside the one it replaces, in the same folder under a name no one else uses,
// and moved into place only when complete: a failed write leaves the earlier file untouched,
// and whatever way it ends short of being committed, nothing of it is left aside. Results are
// 0 or an errno value. POSIX and Linux calls alone, so that the report command and the window
// share it.
class FileReplacement {
public:
    enum class Permissions {
        New,    // a new file's under the umask, whatever the earlier file had
        Earlier // the earlier file's, if there is one
    };
    enum class Durability {
        Later, // the caller syncs the file system once for many files
        Now    // synced to disk before it replaces the earlier file
    };

    explicit FileReplacement(std::string path, Permissions permissions = Permissions::New,
                             Durability durability = Durability::Later);
    // Takes away the file aside, and puts back an earlier file that place() moved.
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    const std::string &path() const { return m_path; }
    // The file aside, for a writer that writes it by its name; empty before open().
    const std::string &asidePath() const { return m_aside; }

    int open();
    int write(std::string_view bytes);
    int fd() const { return m_fd; }
    // Closes the file aside, checked; commit() does so too.
    int close();

    // Renames the complete file over the earlier one, which is gone for good.
    int commit();

    // For a set of files that replace their earlier ones all or none: in place, with the
    // earlier file still kept to be put back.
    int place();
    // The earlier file back under its name, or, where there was none, the new one removed.
    void putBack();
    // What place() put there stays; the kept earlier file goes.
    void keep();

private:
    int placeWithoutExchange();
    void discard();

    std::string m_path;
    std::string m_aside;
    std::string m_kept; // where a file system that cannot exchange keeps the earlier file
    Permissions m_permissions;
    Durability m_durability;
    int m_fd = -1;
    enum class State { Unopened, Aside, Placed, Done } m_state = State::Unopened;
    bool m_exchanged = false; // the earlier file now lies at the aside name
    bool m_keptEarlier = false;
};
