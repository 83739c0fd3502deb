#pragma once

#include <string>

#include "upload_dialog_model.h"

namespace glyphfeed {

// The window's upload from "发送" to its first block, as the command line starts one: the plan of the
// stored settings (one line, one card), then the library read and checked, and only then the port.
// These steps read files and open a device, so they run on the upload's worker thread.

UploadCheck checkUpload(const std::string& fontPath, const LibraryReader& readLibrary);

// The port opened and the sequence started on the checked library.
Status<StartRefusal> openCheckedUpload(UploadSequence& sequence, const CheckedUpload& upload);

}  // namespace glyphfeed
