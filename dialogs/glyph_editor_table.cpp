#include "glyph_editor_table.h"

namespace glyphfeed {

// The dialog's own controls, and under them the status line, for which the window is that much taller.
const DialogTemplate kGlyphEditorDialog{
    kGlyphEditorCaption, 118, 163 + 28, DialogFrame::Captioned,
    {
        {kStaticId, ControlKind::StaticText, "输入汉字:", 12, 10, 37, 8},
        {GlyphEditorControls::kIdInput, ControlKind::EditBox, "", 49, 8, 12, 12},
        {kIdOk, ControlKind::DefaultPushButton, "确定", 74, 7, 31, 14},
        {GlyphEditorControls::kIdSave, ControlKind::PushButton, "保存", 87, 43, 26, 14, kDisabled},
        {GlyphEditorControls::kIdHexText, ControlKind::EditBox, "", 10, 83, 97, 77, kMultiLine | kReadOnly},
        {GlyphEditorControls::kIdStatus, ControlKind::StatusLine, "状态", 4, 163, 110, 28},
    }};

}  // namespace glyphfeed
