// document/fields/picture_quotes.cpp: a quoted text, and the quotes that stand for one.
#include "document/fields/picture_quotes.h"

namespace zo {

bool bLitTexteCite(std::u16string_view& image, std::u16string& texte) {
    texte.clear();
    // Tested first, since the loop below would read these two quotes as an empty quoted text.
    if (image.starts_with(u"''")) {
        image.remove_prefix(2);
        texte = u"'";
        return true;
    }
    image.remove_prefix(1);
    for (;;) {
        const size_t fin = image.find(u'\'');
        texte.append(image.substr(0, fin));
        if (fin == image.npos) {
            image = {};
            return false;
        }
        image.remove_prefix(fin + 1);
        // With "'o''clock'", the first pass takes o, finds a second quote here, keeps one and goes
        // round again for clock.
        if (!image.starts_with(u'\'')) return true;
        texte += u'\'';
        image.remove_prefix(1);
    }
}

}  // namespace zo
