#pragma once

#include "control_registration.h"
#include "template_dialog.h"

namespace glyphfeed {

// ctlsetup's only window, opened when registering the communication control failed: a one-unit,
// captionless dialog that shows the failure in a message box in the middle of the screen while it
// initialises and then closes itself.
class RegistrarDialog : public TemplateDialog {
    Q_OBJECT

public:
    explicit RegistrarDialog(Registration failed, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initialise();

    bool initialised_ = false;
    // Holds a control that loaded until the dialog, and with it the program, ends.
    Registration registration_;
};

}  // namespace glyphfeed
