// document/stories/text_notice.cpp: the rule by which positions follow the text.
#include "document/stories/text_notice.h"

namespace zo {

CModificationTexte CModificationTexte::Inverse() const {
    const STAncrage zone = Zone();
    const int64_t nouvelle = std::max<int64_t>(zone.nMax() - zone.nMin() + delta, 0);
    return {static_cast<uint32_t>(zone.nMin()), static_cast<int32_t>(nouvelle), -delta};
}

STAncrage CModificationTexte::DecalePlage(STAncrage plage) const {
    // An empty range takes in forwards what is inserted at it, whatever its length: backwards, one character would read
    // as "to the end", and typing a word key by key would not leave it as typing it at once does.
    return Decale(plage, plage.etendue < 0);
}

STAncrage CModificationTexte::DecaleSelection(STAncrage selection) const {
    if (selection.nMin() == Zone().nMax()) return {selection.debut + delta, selection.etendue};
    return Decale(selection, selection.etendue < 0);
}

STAncrage CModificationTexte::Decale(STAncrage objet, bool bARebours) const {
    const STAncrage zone = Zone();
    if (zone.nMin() > objet.nMax()) return objet;
    // An end that lay in the old text goes no further than the end of the new.
    const int64_t finNouvelle = std::max(zone.nMax() + delta, zone.nMin());
    const auto nSuit = [&](int64_t bout) { return bout < zone.nMax() ? std::min(bout, finNouvelle) : bout + delta; };
    // A start inside the old text goes no further either: the characters of the object that the change left, which now
    // begin where the new text ends, stay in it.
    const int64_t debut = objet.nMin() > zone.nMin() ? nSuit(objet.nMin()) : objet.nMin();
    const int64_t fin = std::max(debut, nSuit(objet.nMax()));
    return bARebours ? STAncrage{fin, debut - fin} : STAncrage{debut, fin - debut};
}

}  // namespace zo
