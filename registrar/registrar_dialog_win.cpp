#include "registrar_dialog_win.h"

#include <windows.h>

#include "console_text.h"
#include "registrar_dialog_table.h"
#include "win32_dialog.h"
#include "win32_message_box.h"

namespace glyphfeed {

namespace {

// Registers from the dialog's own message loop, once the dialog is up, so the box has a shown owner.
constexpr UINT kRegisterMessage = WM_APP + 1;

INT_PTR CALLBACK registrarProcedure(HWND dialog, UINT message, WPARAM, LPARAM parameter)
{
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrW(dialog, DWLP_USER, parameter);
        ::PostMessageW(dialog, kRegisterMessage, 0, 0);
        return TRUE;
    case kRegisterMessage: {
        auto& model = *reinterpret_cast<RegistrarModel*>(::GetWindowLongPtrW(dialog, DWLP_USER));
        if (const std::optional<RegistrarMessage> failure = model.registerControl(kControlFileName)) {
            writeText(stderr, failure->standardError + "\n");
            showMessage(dialog, failure->text, failure->reason, kRegistrarCaption);
        }
        model.failureShown();
        ::PostMessageW(dialog, WM_CLOSE, 0, 0);
        return TRUE;
    }
    case WM_CLOSE:
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

bool runRegistrarDialog(RegistrarModel& model)
{
    return runDialog(kRegistrarDialog, registrarProcedure, reinterpret_cast<LPARAM>(&model)) != -1;
}

}  // namespace glyphfeed
