#pragma once

#include <optional>
#include <string>

#include "control_registration.h"

namespace glyphfeed {

inline constexpr char kRegistrationFailedText[] = "控件注册失败,通讯屏软件不能正常执行!";
inline constexpr char kRegistrarCaption[] = "注册控件";

// ctlsetup's only message, captioned kRegistrarCaption: the fixed text, the path tried and why it
// failed beneath it, and the line for standard error.
struct RegistrarMessage {
    std::string text;
    std::string reason;
    std::string standardError;
};

// What ctlsetup's dialog does while it initialises, without a toolkit: registers the control that
// lies in the program's folder, says only a failure, and keeps a control that loaded until the end.
class RegistrarModel {
public:
    explicit RegistrarModel(std::string controlDirectory) : controlDirectory_(std::move(controlDirectory)) {}

    // The failure's message; none when the control registered.
    std::optional<RegistrarMessage> registerControl(const char* fileName);
    // Once the failure has been shown: a control whose entry failed is unloaded.
    void failureShown();
    // False before registerControl() and after a failure.
    bool registered() const { return registration_ && !registration_->failed(); }

private:
    std::string controlDirectory_;
    // Holds a control that loaded until the model, and with it the program, ends.
    std::optional<Registration> registration_;
};

}  // namespace glyphfeed
