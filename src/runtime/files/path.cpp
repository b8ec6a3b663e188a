// runtime/files/path.cpp: the text rules of paths.
#include "runtime/files/path.h"

#include <algorithm>

#include "platform/file_system.h"
#include "platform/unicode.h"

namespace zo {
namespace {

bool bEstSeparateur(char16_t c) {
    return c == u'\\' || c == u'/';
}

/// A letter and a colon. A colon after another first character makes no drive: "1:x" is a file of the current folder.
bool bCommenceParLecteur(std::u16string_view chemin) {
    return chemin.size() >= 2 && bEstLettreASCII(chemin[0]) && chemin[1] == u':';
}

/// The length of what ".." cannot go above: a drive ("C:" and its separator), a share (its server, its name and their
/// separators), or a leading separator; 0 for a relative path.
size_t nLongueurRacine(std::u16string_view chemin) {
    if (bCommenceParLecteur(chemin)) return chemin.size() > 2 && bEstSeparateur(chemin[2]) ? 3 : 2;
    if (chemin.empty() || !bEstSeparateur(chemin[0])) return 0;
    if (chemin.size() < 2 || !bEstSeparateur(chemin[1])) return 1;
    // The server's name and the share's, each with the separator that follows it.
    size_t fin = 2;
    for (int element = 0; element < 2 && fin < chemin.size(); ++element) {
        fin = std::min(chemin.find_first_of(u"\\/", fin), chemin.size());
        if (fin < chemin.size()) ++fin;
    }
    return fin;
}

std::u16string sAvecAntislashs(std::u16string_view chemin) {
    std::u16string texte(chemin);
    std::ranges::replace(texte, u'/', u'\\');
    return texte;
}

}  // namespace

void CChemin::AjouteElement(std::u16string_view element) {
    if (element.empty()) return;
    const bool bSepare = !m_texte.empty() && !bEstSeparateur(m_texte.back()) && !bEstSeparateur(element.front());
    // Joined apart and then swapped in: `element` may be a part of this very path, and a join that runs out of memory
    // leaves the path as it was rather than without its separator, where it would name another file.
    std::u16string joint;
    joint.reserve(m_texte.size() + bSepare + element.size());
    joint.append(m_texte);
    if (bSepare) joint += u'\\';
    joint.append(element);
    m_texte = std::move(joint);
}

void CChemin::SupprimeSeparateurFinal() {
    if (!m_texte.empty() && bEstSeparateur(m_texte.back())) m_texte.pop_back();
}

std::u16string_view CChemin::pszGetNomFichier() const {
    const auto sansLecteur = std::u16string_view(m_texte).substr(bCommenceParLecteur(m_texte) ? 2 : 0);
    return sansLecteur.substr(sansLecteur.find_last_of(u"\\/") + 1);
}

std::u16string_view CChemin::pszGetExtension() const {
    const auto nom = pszGetNomFichier();
    return nom.substr(std::min(nom.rfind(u'.'), nom.size()));
}

void CChemin::SetCheminComplet(std::u16string_view texte, size_t limite) {
    // Made whole before it is kept: running out of memory for the prefix leaves the path as it was.
    std::u16string complet = sCheminAbsolu(texte);
    if (complet.size() > limite && !complet.starts_with(kPrefixeCheminLong)) {
        // Put in front of a share's two separators, the prefix would make a path that names nothing: a share takes
        // the long form of shares.
        if (bEstSeparateur(complet[0]) && bEstSeparateur(complet[1])) {
            complet.replace(0, 2, kPrefixeCheminLongPartage);
        } else {
            complet.insert(0, kPrefixeCheminLong);
        }
    }
    m_texte = std::move(complet);
}

bool CChemin::bSetCheminComplet(std::u16string_view texte, size_t limite) {
    std::u16string donne(texte);
    SetCheminComplet(donne, limite);
    if (!m_texte.empty()) return true;
    m_texte = std::move(donne);
    return false;
}

void CChemin::SupprimeDernierElement() {
    // A root is its own parent, as the file system reads it: ".." never takes a path off its drive, its share or its
    // root, where it would name a file of whatever folder is current. A relative path that has no element left to
    // lose keeps the "..".
    const size_t racine = nLongueurRacine(m_texte);
    std::u16string_view elements = std::u16string_view(m_texte).substr(racine);
    // A "." stands for the folder that holds it, and so do the separators after a name, however many: the element
    // that goes is the one before them.
    for (;;) {
        while (!elements.empty() && bEstSeparateur(elements.back())) elements.remove_suffix(1);
        if (elements != u"." && !elements.ends_with(u"\\.") && !elements.ends_with(u"/.")) break;
        elements.remove_suffix(1);
    }
    const std::u16string_view dernier = elements.substr(elements.find_last_of(u"\\/") + 1);
    if (!elements.empty() && dernier != u"..") return SetLongueur(racine + elements.size() - dernier.size());
    // Above a ".." that stays, or above nothing in a relative path, is one more; a root is its own parent.
    SetLongueur(racine + elements.size());
    if (racine == 0 || !elements.empty()) AjouteElement(u"..\\");
}

void CChemin::Normalise(std::u16string_view base) {
    if (!bEstCheminRelatif(m_texte)) return;
    const std::u16string relatif = sAvecAntislashs(m_texte);
    std::u16string_view reste = relatif;
    // Resolved apart and then swapped in: running out of memory on the way leaves the path as it was, not the base or
    // a part of it, which name another file.
    CChemin resolu(base);
    if (reste == u"." || reste.starts_with(u".\\")) {
        reste.remove_prefix(1);
        // The separator after the "." stays, unless the base ends with one, or there is no base: kept in front of
        // nothing, it would name a file at the root instead of one of the current folder.
        if (!reste.empty() && (resolu.m_texte.empty() || bEstSeparateur(resolu.m_texte.back()))) reste.remove_prefix(1);
        resolu.m_texte += reste;
    } else {
        while (reste == u".." || reste.starts_with(u"..\\")) {
            reste.remove_prefix(std::min<size_t>(reste.size(), 3));
            resolu.SupprimeDernierElement();
        }
        resolu.AjouteElement(reste);
    }
    m_texte = std::move(resolu.m_texte);
}

bool bEstCheminRelatif(std::u16string_view chemin) {
    return chemin.empty() || !(bEstSeparateur(chemin.front()) || bCommenceParLecteur(chemin) || chemin.back() == u':');
}

bool bCheminsEgaux(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && sAvecAntislashs(a) == sAvecAntislashs(b);
}

void AjouteAntislashFinal(std::u16string& chemin) {
    if (!chemin.empty() && !bEstSeparateur(chemin.back())) chemin += u'\\';
}

std::u16string ConstruitCheminFichier(std::u16string_view dossier, std::u16string_view nom) {
    std::u16string chemin(dossier);
    AjouteAntislashFinal(chemin);
    chemin.append(nom).append(u".png");
    return chemin.size() <= kLongueurMaxChemin ? chemin : u"";
}

}  // namespace zo
