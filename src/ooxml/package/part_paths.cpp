// ooxml/package/part_paths.cpp: from the targets of relationships to paths, and back.
#include "ooxml/package/part_paths.h"

#include <charconv>

#include "platform/code_pages.h"
#include "runtime/text/text_utils.h"

namespace zo {

// Without a backslash, rfind gives npos and adding 1 wraps it to 0, which yields the empty folder.
// The result is a view into `chemin` and must not outlive its text.
std::u16string_view sDossierDePartie(std::u16string_view chemin) {
    return chemin.substr(0, chemin.rfind(u'\\') + 1);
}

std::u16string_view sExtensionDePartie(std::u16string_view chemin) {
    // The folder is cut off first, so that a dot in a folder's name is not taken for the start of
    // an extension.
    const std::u16string_view nom = chemin.substr(sDossierDePartie(chemin).size());
    return nom.substr(std::min(nom.rfind(u'.'), nom.size()));
}

std::u16string CheminRelations(std::u16string_view chemin) {
    // Otherwise "word\document.xml" gives "word\_rels\document.xml.rels".
    if (chemin == kCheminTypesContenu) return u"_rels\\.rels";
    const std::u16string_view dossier = sDossierDePartie(chemin);
    return sConcatene({dossier, u"_rels\\", chemin.substr(dossier.size()), u".rels"});
}

bool bEstCheminRelations(std::u16string_view chemin) {
    // The key begins with a slash, so the package's own "_rels\.rels" passes the same test as
    // those in folders.
    const std::u16string cle = sCleDePartie(chemin);
    return cle.ends_with(u".rels") && cle.substr(0, cle.rfind(u'/') + 1).ends_with(u"/_rels/");
}

std::u16string sNomDePartie(std::u16string_view chemin) {
    const std::u16string nom = sRemplaceTout(chemin, u"\\", u"/");
    return nom.starts_with(u'/') ? nom : u'/' + nom;
}

std::u16string sCleDePartie(std::u16string_view chemin) {
    return sMinusculesASCII(sNomDePartie(chemin));
}

std::u16string sResoutCible(std::u16string_view source, std::u16string_view cible) {
    std::u16string complet = sRemplaceTout(cible, u"/", u"\\");
    // A target that begins with a slash counts from the root, any other from the source's folder:
    // from "word\document.xml", "../media/a.png" becomes "word\..\media\a.png", then
    // "media\a.png".
    if (!complet.starts_with(u'\\')) complet.insert(0, sDossierDePartie(source));

    std::u16string chemin;
    for (const std::u16string_view segment : DecoupeChamps(complet, u"\\")) {
        if (segment == u"..") {
            // Takes off the last segment with its backslash. At the root nothing is left to take,
            // so further ".." have no effect.
            const size_t dossier = sDossierDePartie(chemin).size();
            chemin.resize(dossier == 0 ? 0 : dossier - 1);
        } else if (!segment.empty() && segment != u".") {
            chemin.append(chemin.empty() ? u"" : u"\\").append(segment);
        }
    }
    return chemin;
}

std::u16string sCibleVers(std::u16string_view source, std::u16string_view chemin) {
    const std::u16string_view dossier = sDossierDePartie(source);
    // A part outside the source's folder is named from the root, as "/docProps/core.xml" is from
    // "word\document.xml".
    if (source.empty() || !bCommenceParSansCasseASCII(chemin, dossier)) return sNomDePartie(chemin);
    return sRemplaceTout(chemin.substr(dossier.size()), u"\\", u"/");
}

std::u16string sDecodeEchappements(std::u16string_view uri) {
    // Works on UTF-8 bytes because one character may take several escapes: "%C3%A9" is a single
    // letter. A malformed escape, or "%00", stays as written.
    const std::string octets = sVersUTF8(uri);
    std::string decode;
    for (size_t i = 0; i < octets.size(); ++i) {
        uint8_t valeur = 0;
        const char* chiffres = octets.data() + i + 1;
        const bool bEchappe = octets[i] == '%' && i + 2 < octets.size() &&
                              std::from_chars(chiffres, chiffres + 2, valeur, 16).ptr == chiffres + 2 && valeur != 0;
        decode.push_back(bEchappe ? static_cast<char>(valeur) : octets[i]);
        if (bEchappe) i += 2;
    }
    return sDepuisUTF8(decode);
}

std::u16string sEchappePourURI(std::u16string_view texte, std::u16string_view gardes) {
    static constexpr char16_t kChiffres[] = u"0123456789ABCDEF";
    std::u16string echappe;
    echappe.reserve(texte.size());
    for (const char16_t c : texte) {
        // Nor can a control character, which a reader of the URI would take for its end or drop.
        const bool bFinDeChemin = (c == u'#' || c == u'?') && gardes.find(c) == std::u16string_view::npos;
        // What is escaped is below 0x80, so two hexadecimal digits are enough. Other characters,
        // accented letters included, pass unchanged.
        if (c == u'%' || c == u' ' || bFinDeChemin || c < 0x20 || c == 0x7F)
            echappe.append({u'%', kChiffres[c >> 4], kChiffres[c & 0xF]});
        else
            echappe += c;
    }
    return echappe;
}

}  // namespace zo
