#pragma once

#include <string>

#include "registrar_model.h"
#include "template_dialog.h"

namespace glyphfeed {

// ctlsetup's only window: a one-unit, captionless dialog that registers the communication control
// while it initialises and then closes itself. Only a failure shows something: a message box in the
// middle of the screen, and a line on standard error. What it does is RegistrarModel's.
class RegistrarDialog : public TemplateDialog {
    Q_OBJECT

public:
    // `controlDirectory` is where the control lies: the directory of the ctlsetup executable.
    explicit RegistrarDialog(std::string controlDirectory, QWidget* parent = nullptr);

    void registerControl(const char* fileName);
    // Whether the control has been registered; false before registerControl() and after a failure.
    bool registered() const { return model_.registered(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initialise();

    RegistrarModel model_;
    bool initialised_ = false;
};

}  // namespace glyphfeed
