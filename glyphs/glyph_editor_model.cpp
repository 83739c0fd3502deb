/*
 * Keeps the glyph editor's state with no toolkit involved: the open library, the glyph being
 * edited with its undo history, whether it takes dots, the two status lines, and the lines waiting
 * for standard error. The usual path is construction, checkLibrary once the window shows, load for
 * a typed character, press, dragTo and release for each stroke, then save. subject_ and
 * cleanEvent_ record what a loaded glyph's status should say, and every change goes through
 * showStatus. File failures pile up in standardError_ until takeStandardError empties it. Every
 * reset of library_ is followed by showNoGlyph, so editable_ is never true without a library.
 */
#include "glyph_editor_model.h"

#include "glyphpad_messages.h"
#include "typed_character.h"

#include <utility>

namespace glyphfeed {

GlyphEditorModel::GlyphEditorModel(std::optional<std::string> libraryPath)
{
    if (libraryPath)
        library_.emplace(*libraryPath);
    // The status set here holds until checkLibrary runs, because nothing has been read from the
    // file yet.
    showNoGlyph(library_ ? messages::libraryLine(library_->path()) : messages::kNoLibrary,
                library_ ? messages::kHowToStart : messages::kHowToOpen);
}

std::optional<GlyphEditorMessage> GlyphEditorModel::checkLibrary()
{
    if (!library_)
        return std::nullopt;
    // Reopening the same path works as a check: editable_ is still false at this point, so on
    // success the status switches to the library line and the start hint.
    return openLibrary(library_->path());
}

std::optional<GlyphEditorMessage> GlyphEditorModel::openLibrary(std::string path)
{
    // The candidate is checked before library_ is touched, so a bad path leaves an open library as
    // it was.
    const FontLibraryFile candidate(path);
    const Status<GlyphFileFailure> readable = candidate.checkReadable();
    if (!readable) {
        report(readable.failure());
        // The library given at the start was never usable; one opened before stays open.
        if (!library_ || library_->path() == path) {
            library_.reset();
            showNoGlyph(messages::kNoLibrary, messages::kHowToOpen);
        }
        return GlyphEditorMessage{messages::unusableLibraryText(path), messages::libraryFailureReason(readable.failure())};
    }
    // Reopening the library already open while a glyph is editable keeps that glyph and its
    // unsaved dots.
    const bool another = !library_ || library_->path() != path;
    library_ = candidate;
    if (another || !editable_)
        showNoGlyph(messages::libraryLine(path), messages::kHowToStart);
    return std::nullopt;
}

void GlyphEditorModel::load(std::string_view typed)
{
    if (!library_) {
        showNoGlyph(messages::kNoLibrary, messages::kHowToOpen);
        return;
    }
    const TypedCharacter character = lookUpCharacter(typed);
    const std::string subject = messages::characterLine(character);
    if (!character.slot) {
        showNoGlyph(subject, messages::noGlyphReason(character.slot.failure()));
        return;
    }
    // A failed read clears the grid, so a glyph shown before does not stay beside the new
    // character's line.
    const Result<GlyphSlotBytes, GlyphFileFailure> slot = library_->readGlyph(character.slot->offset);
    if (!slot) {
        report(slot.failure());
        showNoGlyph(subject, messages::libraryFailureReason(slot.failure()));
        return;
    }
    // All the glyph state changes only after the read succeeds, so the offset that save writes to
    // always matches the glyph shown.
    slotOffset_ = character.slot->offset;
    edits_.load(*slot, character.slot->bytesPerRow);
    editable_ = true;
    subject_ = subject;
    cleanEvent_ = messages::kLoaded;
    showEditStatus();
}

bool GlyphEditorModel::save()
{
    if (!editable_)
        return false;
    // A save that did not reach the file keeps "保存" enabled, so the edit is not shown as saved.
    const Status<GlyphFileFailure> written = library_->writeGlyph(slotOffset_, glyph().slotImage());
    if (!written) {
        report(written.failure());
        showStatus(subject_, messages::saveFailed(written.failure()));
        return false;
    }
    // After the save, the glyph counts as clean, and showEditStatus shows kSaved until the next
    // stroke changes it.
    edits_.markSaved();
    cleanEvent_ = messages::kSaved;
    showEditStatus();
    return true;
}

bool GlyphEditorModel::undo()
{
    if (!editable_ || !edits_.undo())
        return false;
    showEditStatus();
    return true;
}

bool GlyphEditorModel::redo()
{
    if (!editable_ || !edits_.redo())
        return false;
    showEditStatus();
    return true;
}

bool GlyphEditorModel::press(int x, int y, bool lights)
{
    // This refuses a second button during a stroke and presses outside the usable columns. For a
    // single-byte glyph (8 columns), a press at x = 97 gives column 10 and is refused.
    if (!editable_ || edits_.inStroke() || !cellAt(x, y, glyph().bytesPerRow()))
        return false;
    edits_.beginStroke(lights);
    // Starting the last point at the press itself means dragTo walks from (x, y) to (x, y), so the
    // stroke begins with just the pressed cell.
    lastX_ = x;
    lastY_ = y;
    dragTo(x, y);
    return true;
}

void GlyphEditorModel::dragTo(int x, int y)
{
    if (!edits_.inStroke())
        return;
    const std::vector<GlyphCell> cells = cellsAlong(lastX_, lastY_, x, y, glyph().bytesPerRow());
    lastX_ = x;
    lastY_ = y;
    // The cursor follows the stroke to the last cell crossed only when strokeThrough reports true.
    if (edits_.strokeThrough(cells))
        cursor_ = cells.back();
    showEditStatus();
}

void GlyphEditorModel::release() { edits_.endStroke(); }

void GlyphEditorModel::moveCursor(int rows, int columns)
{
    if (editable_)
        cursor_ = movedCursor(cursor(), rows, columns, glyph().bytesPerRow());
}

void GlyphEditorModel::toggleAtCursor()
{
    if (!editable_)
        return;
    edits_.toggle(cursor());
    showEditStatus();
}

void GlyphEditorModel::zoomNotRemembered(const std::string& text)
{
    showStatus(statusSubject_, text);
}

bool GlyphEditorModel::asksBeforeDropping()
{
    // Any open stroke is ended before the question, so the modified state that decides the
    // question includes it.
    edits_.endStroke();
    return edits_.isModified();
}

bool GlyphEditorModel::answered(DropAnswer answer)
{
    switch (answer) {
    case DropAnswer::Save:
        return save();
    case DropAnswer::Discard:
        return true;
    case DropAnswer::Cancel:
        return false;
    }
    // This is reached only for a value outside the three named answers, and it keeps the dots.
    return false;
}

std::string GlyphEditorModel::statusText() const
{
    // With no subject, the status is one line, which is the event alone.
    return statusSubject_.empty() ? statusEvent_ : statusSubject_ + "\n" + statusEvent_;
}

std::string GlyphEditorModel::takeStandardError() { return std::exchange(standardError_, {}); }

void GlyphEditorModel::showNoGlyph(const std::string& subject, const std::string& event)
{
    editable_ = false;
    // A blank slot with 2 bytes per row keeps the cursor clamp at full width, while usableColumns
    // reports 0 because editable_ is false.
    edits_.load(GlyphSlotBytes{}, 2);
    showStatus(subject, event);
}

void GlyphEditorModel::showEditStatus()
{
    showStatus(subject_, edits_.isModified() ? messages::kModified : cleanEvent_);
}

void GlyphEditorModel::showStatus(const std::string& subject, const std::string& event)
{
    statusSubject_ = subject;
    statusEvent_ = event;
}

void GlyphEditorModel::report(const GlyphFileFailure& failure)
{
    standardError_ += messages::libraryFailureLine(failure) + "\n";
}

}  // namespace glyphfeed
