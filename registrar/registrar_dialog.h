#pragma once

#include <optional>
#include <string>

#include "control_registration.h"
#include "template_dialog.h"

namespace glyphfeed {

// ctlsetup's only window: a one-unit, captionless dialog that registers the communication control
// while it initialises and then closes itself. Only a failure shows something: a message box in the
// middle of the screen, and a line on standard error.
class RegistrarDialog : public TemplateDialog {
    Q_OBJECT

public:
    // `controlDirectory` is where the control lies: the directory of the ctlsetup executable, or the
    // system's error code when it is unknown.
    explicit RegistrarDialog(Result<std::string, int> controlDirectory, QWidget* parent = nullptr);

    void registerControl(const char* fileName);
    // Whether the control has been registered; false before registerControl() and after a failure.
    bool registered() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initialise();

    Result<std::string, int> controlDirectory_;
    bool initialised_ = false;
    // Holds a control that loaded until the dialog, and with it the program, ends.
    std::optional<Registration> registration_;
};

}  // namespace glyphfeed
