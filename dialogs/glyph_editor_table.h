#pragma once

#include "dialog_template.h"

namespace glyphfeed {

// glyphpad's window; the grid is painted on the dialog itself, beside these controls.
struct GlyphEditorControls {
    static constexpr int kIdInput = 1001;
    static constexpr int kIdHexText = 1002;
    static constexpr int kIdSave = 1003;
    static constexpr int kIdStatus = 1004;
};

inline constexpr char kGlyphEditorCaption[] = "修改汉字点阵";

extern const DialogTemplate kGlyphEditorDialog;

}  // namespace glyphfeed
