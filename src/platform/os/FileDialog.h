// The desktop's own "open a file" dialog (zenity on GNOME and most others, kdialog on KDE), run as a program of
// its own so that the game's frames go on while the player browses. The program is started with an argument
// vector, never through a shell, and its answer is read without waiting.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace ht {

class FileDialog {
public:
    /// A dialog program and the arguments that make it ask for one picture; "{title}" in an argument is
    /// replaced by the dialog's title.
    struct Program {
        std::string name;
        std::vector<std::string> args;
    };
    /// The programs tried, in order (tests put a stand-in of their own here).
    static std::vector<Program>& Programs();
    /// The first of them found on PATH; null when the desktop has none.
    static const Program* Installed();

    /// Opens the dialog; null (and `error`) when there is no dialog program or it cannot be started.
    static std::unique_ptr<FileDialog> OpenPicture(const std::string& title, std::string& error);

    ~FileDialog();  // a dialog still open is closed
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    /// Reads what the dialog has said so far; true once it has closed.
    bool Poll();
    /// Once closed: the chosen file, or "" when the player cancelled.
    const std::string& chosen() const { return chosen_; }

private:
    FileDialog(pid_t pid, int output) : pid_(pid), output_(output) {}
    void ReadOutput();

    pid_t pid_;
    int output_;
    bool closed_ = false;
    std::string said_, chosen_;
};

}  // namespace ht
