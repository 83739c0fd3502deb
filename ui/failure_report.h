#pragma once

#include <QString>
#include <string>

#include "message_box.h"

class QWidget;

namespace glyphfeed {

// Where the programs with a window say what failed: dialogs report through these and never write
// to standard error themselves.

// The lines on standard error, for a user who started the program from a terminal (a line end is
// added where the last one lacks it).
void reportOnStandardError(const std::string& lines);

// A failure: `lines` on standard error, then the message box with its fixed `text` and the reason
// beneath it.
void reportFailure(QWidget* owner, const QString& text, const QString& reason, const QString& caption,
                   const std::string& lines, MessagePlacement placement = MessagePlacement::OverOwner);

}  // namespace glyphfeed
