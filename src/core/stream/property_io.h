#pragma once

#include <functional>
#include <string>

#include "core/stream/binary_reader.h"
#include "core/stream/binary_writer.h"
#include "core/stream/streamable.h"

namespace melovia::stream {

// Called with "Error reading ..." for every property the tolerant reader skipped.
using SkippedPropertyHook = std::function<void(const std::string& message)>;

// The object's stored properties in table order, then its custom properties, each name
// with `prefix` in front. A sub-object's properties follow under "Name."; a collection
// sub-object adds "Name" with its collection value.
void writeProperties(BinaryWriter& out, Streamable& object, const std::string& prefix = {});
// Tag 14, each item as a list of its properties, the closing 00.
void writeCollectionValue(BinaryWriter& out, Collection& collection);

// One property entry (name and value) into `object`, tolerantly: a property that cannot be
// read is skipped whole, reported to the hook, and reading goes on. Errors of a custom
// property's reader and broken structure end the load.
void readProperty(BinaryReader& in, Streamable& object, const SkippedPropertyHook& onSkipped);
// The items after tag 14: replaces the items unless none follow.
void readCollectionValue(BinaryReader& in, Collection& collection,
                         const SkippedPropertyHook& onSkipped);

} // namespace melovia::stream
