#include "registrar_dialog_win.h"

#include <windows.h>

#include "registrar_dialog_table.h"
#include "win32_dialog.h"
#include "win32_message_box.h"

namespace glyphfeed {

namespace {

// Shows the box from the dialog's own message loop, once the dialog is up, so it has a shown owner.
constexpr UINT kShowFailureMessage = WM_APP + 1;

INT_PTR CALLBACK registrarProcedure(HWND dialog, UINT message, WPARAM, LPARAM parameter)
{
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrW(dialog, DWLP_USER, parameter);
        ::PostMessageW(dialog, kShowFailureMessage, 0, 0);
        return TRUE;
    case kShowFailureMessage: {
        auto& failed = *reinterpret_cast<Registration*>(::GetWindowLongPtrW(dialog, DWLP_USER));
        showMessage(dialog, kRegistrationFailedText, failureDetail(failed), kRegistrarCaption);
        unloadIfEntryFailed(failed);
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

bool showRegistrarFailure(Registration& failed)
{
    return runDialog(kRegistrarDialog, registrarProcedure, reinterpret_cast<LPARAM>(&failed)) != -1;
}

}  // namespace glyphfeed
