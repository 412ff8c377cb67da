/*
 * Ties the print settings to named properties of a component stream and expands the auto-texts of
 * headers and footers. The properties hold no values themselves: getters read the design's fields
 * and setters write straight into them, so one list serves both directions. A stored design is
 * read on top of blank(), whose texts are empty. expandAutoText stands apart from the design and
 * works on the texts it is given.
 */
#include "core/output/print_design.h"

namespace melovia::output {

namespace {

// Both lambdas refer to the field itself, so the property must not be used once the object that
// owns the field is gone.
stream::Property lengthProperty(std::string name, std::int32_t& value) {
    return stream::Property::integer(
        std::move(name), [&value] { return std::int64_t{value}; },
        [&value](std::int64_t v) { value = static_cast<std::int32_t>(v); });
}

stream::Property textProperty(std::string name, std::u16string& value) {
    return stream::Property::string(
        std::move(name), [&value] { return value; },
        [&value](std::u16string v) { value = std::move(v); });
}

// Resumes behind the inserted text, so a replacement containing `what` is not expanded again.
// `what` must not be empty, or the loop would find a match at each new position.
void replaceAll(std::u16string& text, std::u16string_view what, std::u16string_view with) {
    for (std::size_t at = text.find(what); at != std::u16string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

} // namespace

PrintDesign PrintDesign::blank() {
    PrintDesign design;
    // Only these three texts have non-empty defaults; lengths and orientation keep theirs.
    design.title.clear();
    design.footerLeft.clear();
    design.footerRight.clear();
    return design;
}

std::vector<stream::Property> PrintDesign::properties() {
    std::vector<stream::Property> list;
    list.push_back(lengthProperty("PageWidth", paperWidth));
    list.push_back(lengthProperty("PageHeight", paperHeight));
    // The names must stay in the order of PageOrientation, whose numeric values the lambdas
    // convert to and from.
    list.push_back(stream::Property::enumeration(
        "Orientation", {"poPortrait", "poLandscape"},
        [this] { return static_cast<std::int64_t>(orientation); },
        [this](std::int64_t v) { orientation = static_cast<PageOrientation>(v); }));
    list.push_back(lengthProperty("MarginLeft", marginLeft));
    list.push_back(lengthProperty("MarginTop", marginTop));
    list.push_back(lengthProperty("MarginRight", marginRight));
    list.push_back(lengthProperty("MarginBottom", marginBottom));
    list.push_back(lengthProperty("HeaderDistance", headerDistance));
    list.push_back(lengthProperty("FooterDistance", footerDistance));
    list.push_back(textProperty("HeaderLeft", headerLeft));
    list.push_back(textProperty("HeaderCenter", headerCenter));
    list.push_back(textProperty("HeaderRight", headerRight));
    list.push_back(textProperty("FooterLeft", footerLeft));
    list.push_back(textProperty("FooterCenter", footerCenter));
    list.push_back(textProperty("FooterRight", footerRight));
    list.push_back(textProperty("ReportTitle", title));
    return list;
}

std::u16string expandAutoText(std::u16string_view text, std::u16string_view date,
                              std::u16string_view pageOfPagesPattern, int page, int pages) {
    std::u16string pageText(pageOfPagesPattern);
    // Each pass replaces the first "#" left: for page 2 of 5, "Page # of #" becomes "Page 2 of #",
    // then "Page 2 of 5". A pattern with a single "#" gets the page number only.
    for (int number : {page, pages}) {
        const std::size_t hash = pageText.find(u'#');
        if (hash == std::u16string::npos) {
            break;
        }
        const std::string digits = std::to_string(number);
        pageText.replace(hash, 1, std::u16string(digits.begin(), digits.end()));
    }
    std::u16string result(text);
    replaceAll(result, datePrintedText, date);
    replaceAll(result, pageOfPagesText, pageText);
    return result;
}

} // namespace melovia::output
