/*
 * Builds the whole text in memory, then hands it to Storage in one call.
 */
#include "app/DumpFile.h"

#include "platform/storage.h"

Status WriteDumpFile(const OrderedJson& dump, const std::string& path) {
    const std::string text = dump.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
    return Storage::WriteOutput(path, text);
}
