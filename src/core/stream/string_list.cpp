/*
 * Streams a list of strings as one custom property: a list tag, the strings in order and a closing
 * 00. The property table is empty, so reading and writing go through the two custom functions
 * alone.
 */
#include "core/stream/string_list.h"

#include "core/environment/text_helpers.h"
#include "core/stream/binary_reader.h"
#include "core/stream/binary_writer.h"
#include "core/stream/stream_error.h"

namespace melovia::stream {

void StringList::writeCustomProperties(BinaryWriter& out, const std::string& prefix) {
    if (strings_.empty()) {
        return;
    }
    // For a list held as the property Lines the prefix is "Lines.", giving "Lines.Strings".
    out.writePropertyName(prefix + "Strings");
    out.writeTag(ValueTag::List);
    for (const std::u16string& string : strings_) {
        out.writeString(string);
    }
    out.writeListEnd();
}

bool StringList::readCustomProperty(std::string_view name, BinaryReader& in) {
    if (!sameName(name, "Strings")) {
        return false;
    }
    // Errors in here end the load: they are not the tolerated property errors.
    if (in.readTag() != ValueTag::List) {
        throw StreamError(invalidPropertyValue);
    }
    // Cleared only once the list tag is accepted; a later error leaves the strings read up to
    // there.
    strings_.clear();
    while (!in.atListEnd()) {
        if (!isStringTag(in.peekTag())) {
            throw StreamError(invalidPropertyValue);
        }
        strings_.push_back(in.readString());
    }
    in.readListEnd();
    return true;
}

int StringList::indexOf(std::u16string_view text) const {
    return environment::indexOfText(text, strings_);
}

} // namespace melovia::stream
