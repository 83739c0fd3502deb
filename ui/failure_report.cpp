/*
 * Reports a failure in two places: its lines go to standard error, flushed, and a message box is
 * shown through showMessageWithReason.
 */
#include "failure_report.h"

#include <iostream>

namespace glyphfeed {

void reportOnStandardError(const std::string& lines)
{
    std::cerr << lines;
    if (!lines.empty() && lines.back() != '\n')
        std::cerr << '\n';
    std::cerr << std::flush;
}

void reportFailure(QWidget* owner, const QString& text, const QString& reason, const QString& caption,
                   const std::string& lines, MessagePlacement placement)
{
    // The terminal gets the lines before the message box is shown.
    reportOnStandardError(lines);
    showMessageWithReason(owner, text, reason, caption, placement);
}

}  // namespace glyphfeed
