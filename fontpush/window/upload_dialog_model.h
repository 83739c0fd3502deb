#pragma once

#include <optional>
#include <string>
#include <variant>

#include "font_library_image.h"
#include "upload_plan.h"
#include "upload_sequence.h"

namespace glyphfeed {

// A port that would not open, the line it was meant for, and the settings file whose port map the
// advice names.
struct LineRefusal {
    PlannedLine line;
    LinkOpenFailure failure;
    std::string settingsFile;
};

// Why an upload did not start.
using StartRefusal = std::variant<PlanFailure, LibraryFailure, LineRefusal>;

// An upload read and checked, with nothing opened yet.
struct CheckedUpload {
    std::string fontPath;
    PlannedLine line;
    LinkParameters card;  // the link's parameters for the one card
    FontLibraryImage image;
};

// What reading the stored settings and the library came to; `settingsWarning` holds lines for
// standard error when the settings could not be read and their defaults stand in.
struct UploadCheck {
    std::string settingsWarning;
    Result<CheckedUpload, StartRefusal> upload;
};

// A message box of the upload dialog, captioned kUploadCaption: its text, the reason beneath it (none
// when empty), and the lines written on standard error before it shows.
struct UploadDialogMessage {
    std::string text;
    std::string reason;
    std::string standardError;
    bool operator==(const UploadDialogMessage&) const = default;
};

inline constexpr char kUploadCaption[] = "发送字库";
inline constexpr char kSendText[] = "发送";

// What fontpush's upload dialog does, without a toolkit: which press starts an upload, what each of
// its steps and results changes, what "发送" reads and whether "设置..." is enabled, and which
// message comes. The steps themselves (reading, opening, sending) run on the upload's worker; the
// face hands their outcomes here and does what comes back.
class UploadDialogModel {
public:
    enum class Phase {
        Idle,
        Preparing,  // the settings and the library being read
        Asking,     // the library is short: the user says whether to send it all the same
        Sending,    // the port being opened, then the blocks
    };

    // What the face does next.
    struct Next {
        enum class What {
            Nothing,
            Prepare,  // read the settings and the library, then hand the UploadCheck to checked()
            Open,     // open the port with checkedUpload() and send; a refusal goes to refused()
            Ask,      // ask message.text with the buttons "是" and "否", then hand the answer to answered()
            Tell,     // show the message
        };
        What what = What::Nothing;
        UploadDialogMessage message;   // its standardError is written whatever `what` is
    };

    Phase phase() const { return phase_; }
    bool isUploading() const { return phase_ != Phase::Idle; }
    bool settingsEnabled() const { return phase_ == Phase::Idle; }
    const std::string& sendText() const { return sendText_; }
    // The upload being opened and sent; valid from Open until the dialog is idle again.
    const CheckedUpload& checkedUpload() const { return *checked_; }

    // "发送": an upload starts unless one runs. The button shows the progress at once, before any
    // answer: a card that does not answer takes seconds to fail.
    Next press();
    Next checked(UploadCheck check);
    Next answered(bool sendAllTheSame);
    Next refused(const StartRefusal& refusal);
    void progress(int blocksSent, int blockTotal);
    Next finished(const Status<StepFailure>& result);
    // The dialog closes: whatever runs was stopped with it, and nothing is said.
    void stop();

private:
    Next becomeIdle(UploadDialogMessage message);

    Phase phase_ = Phase::Idle;
    std::string sendText_ = kSendText;
    std::optional<CheckedUpload> checked_;
};

}  // namespace glyphfeed
