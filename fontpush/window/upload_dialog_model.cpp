/*
 * Drives one upload through Idle, Preparing, Asking and Sending, answering each event with what
 * the window must do next and the message to show. press starts Preparing. checked moves to Asking
 * for a short library, or to Sending otherwise. answered, refused and finished return to Idle
 * through becomeIdle, which resets the button text and drops the checked upload. An event arriving
 * in the wrong phase gets an empty Next, so a late or repeated result does nothing.
 */
#include "upload_dialog_model.h"

#include "fontpush_messages.h"
#include "upload_messages.h"
#include "upload_report.h"

namespace glyphfeed {

namespace {

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// A failure's box: its fixed text with the reason beneath, and on standard error the lines the
// command line writes, for a user who started fontpush from a terminal.
UploadDialogMessage failure(const char* text, std::string reason, std::string lines)
{
    return {text, std::move(reason), std::move(lines)};
}

UploadDialogMessage failure(const char* text, const std::string& reason)
{
    // Standard error gets the same reason, passed through errorLine.
    return failure(text, reason, errorLine(reason));
}

UploadDialogMessage refusalMessage(const PlanFailure& plan)
{
    return failure(kPortFailedText, planFailureReason(plan));
}

UploadDialogMessage refusalMessage(const LibraryFailure& library)
{
    // The box shows libraryProblem's text while standard error gets the failure reason's line, so
    // the two can differ.
    return failure(kLibraryMissingText, libraryProblem(library), errorLine(libraryFailureReason(library)));
}

UploadDialogMessage refusalMessage(const LineRefusal& port)
{
    return failure(kPortFailedText, joinLines(openFailureReasons(port.line, port.failure, port.settingsFile)),
                   openFailureLines(port.line, port.failure, port.settingsFile));
}

}  // namespace

UploadDialogModel::Next UploadDialogModel::press()
{
    if (phase_ != Phase::Idle)
        return {};
    phase_ = Phase::Preparing;
    // The button shows zero of kFontBlockCount blocks at once, before the worker reports anything.
    sendText_ = progressText(0, kFontBlockCount);
    return {Next::What::Prepare, {}};
}

UploadDialogModel::Next UploadDialogModel::checked(UploadCheck check)
{
    if (phase_ != Phase::Preparing)
        return {};
    Next next;
    if (!check.upload) {
        next = refused(check.upload.failure());
    } else {
        checked_ = std::move(*check.upload);
        // The rest of a short library would reach the card as zeros: only when the user says so.
        if (checked_->image.isShort()) {
            phase_ = Phase::Asking;
            next = {Next::What::Ask, {shortLibraryQuestion(checked_->fontPath, checked_->image.bytesInFile()), {}, {}}};
        } else {
            phase_ = Phase::Sending;
            next = {Next::What::Open, {}};
        }
    }
    // The settings warning goes first on standard error, ahead of any refusal lines, whichever way
    // the check went.
    next.message.standardError.insert(0, check.settingsWarning);
    return next;
}

UploadDialogModel::Next UploadDialogModel::answered(bool sendAllTheSame)
{
    if (phase_ != Phase::Asking)
        return {};
    if (!sendAllTheSame)
        return becomeIdle({});
    phase_ = Phase::Sending;
    return {Next::What::Open, {}};
}

UploadDialogModel::Next UploadDialogModel::refused(const StartRefusal& refusal)
{
    // A refusal is taken in every phase but Idle, since it comes from the check (Preparing) or
    // from opening the port (Sending).
    if (phase_ == Phase::Idle)
        return {};
    // std::visit picks the refusalMessage overload that matches the refusal's alternative.
    return becomeIdle(std::visit([](const auto& failure) { return refusalMessage(failure); }, refusal));
}

void UploadDialogModel::progress(int blocksSent, int blockTotal)
{
    // Progress that arrives outside Sending leaves the button text alone.
    if (phase_ == Phase::Sending)
        sendText_ = progressText(blocksSent, blockTotal);
}

UploadDialogModel::Next UploadDialogModel::finished(const Status<StepFailure>& result)
{
    if (phase_ != Phase::Sending)
        return {};
    if (result)
        return becomeIdle({kUploadSucceededText, {}, {}});
    // Standard error gets the command line's line for the card.
    const std::string reason = stepFailureReason(result.failure(), checked_->card);
    return becomeIdle(failure(kUploadFailedText, reason, failedCardLine(checked_->line, checked_->card.cardNumber, reason)));
}

void UploadDialogModel::stop() { becomeIdle({}); }

UploadDialogModel::Next UploadDialogModel::becomeIdle(UploadDialogMessage message)
{
    phase_ = Phase::Idle;
    sendText_ = kSendText;
    checked_.reset();
    // An empty text means nothing to show, as after stop or a declined question, and gives
    // Nothing; any text gives Tell.
    return {message.text.empty() ? Next::What::Nothing : Next::What::Tell, std::move(message)};
}

}  // namespace glyphfeed
