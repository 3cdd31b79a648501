#pragma once

class QFileDialog;
class QPrintDialog;

// Keeps the program's file dialogs from touching what can block them for good. Qt reads a
// file's first bytes to find its icon and type; in /proc or /dev that read can wait forever
// (as /proc/kmsg does for root). The print dialog opens its output file to check it, which
// waits for a reader when the file is a FIFO. Every file dialog goes through here.
class DialogGuard {
public:
    // Icons and types from names and kinds alone.
    static void apply(QFileDialog &dialog);
    // Its file-name completion lists as the save dialog does, its browse button opens a dialog
    // guarded so too, and it cannot be confirmed while its output file names something that is
    // neither a regular file nor a new name.
    static void apply(QPrintDialog &dialog);
};
