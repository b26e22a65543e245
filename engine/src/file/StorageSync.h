#pragma once

namespace vm {

/// Tells the platform's storage that files were changed and should be made to last. The
/// desktop's disk needs nothing more than the writes' own fsync; the browser copies its
/// in-memory folder to IndexedDB.
void storageChanged();

}  // namespace vm
