// document/objects/formats/tab_objects.cpp: a tab stop in the language's terms.
#include "document/objects/formats/tab_objects.h"

#include <algorithm>

#include "runtime/geometry/millimetres.h"

namespace zo {
namespace {

/// By `EPointille`. The heavy leader reads as dots, and so cannot be set.
constexpr std::u16string_view kPoints[] = {u"", u".", u"\u2010", u"_", u".", u"\u00B7"};

}  // namespace

STTabulation CDocTabulationVM::Memorisee() const {
    STTabulation valeur{.position = nMicronsArrondis(m_memoire.position)};
    if (m_memoire.genre >= 0 && m_memoire.genre <= static_cast<int32_t>(EGenreTabulation::Numero))
        valeur.genre = static_cast<EGenreTabulation>(m_memoire.genre);
    if (const auto points = std::ranges::find(kPoints, m_memoire.points.Vue()); points != std::end(kPoints))
        valeur.pointille = static_cast<EPointille>(points - kPoints);
    return valeur;
}

template <class T>
void CDocTabulationVM::Applique(T STTabulation::*champ) {
    if (std::optional<STTabulation> valeur = Liee()) {
        (*valeur).*champ = Memorisee().*champ;
        Cible().tabulations.bRemplace(Cible().indice, *valeur);
    }
}

int32_t CDocTabulationVM::nGetAlignement() const {
    const std::optional<STTabulation> liee = Liee();
    return liee ? static_cast<int32_t>(liee->genre) : m_memoire.genre;
}

void CDocTabulationVM::SetAlignement(int32_t genre) {
    m_memoire.genre = genre;
    Applique(&STTabulation::genre);
}

CXString CDocTabulationVM::sGetPoints() const {
    const std::optional<STTabulation> liee = Liee();
    return liee ? CXString(kPoints[static_cast<size_t>(liee->pointille)]) : m_memoire.points;
}

void CDocTabulationVM::SetPoints(const CXString& points) {
    m_memoire.points = points;
    Applique(&STTabulation::pointille);
}

double CDocTabulationVM::dGetPosition() const {
    const std::optional<STTabulation> liee = Liee();
    return liee ? dEnMillimetres(liee->position) : m_memoire.position;
}

void CDocTabulationVM::SetPosition(double position) {
    m_memoire.position = position;
    Applique(&STTabulation::position);
}

void CDocTabulationVM::vCopieDepuis(const CDocTabulationVM& source, const STAppel&) {
    m_memoire = {source.nGetAlignement(), source.sGetPoints(), source.dGetPosition()};
    Cible().tabulations.bRemplace(Cible().indice, Memorisee());
}

Ref<IElementVM> CTableauVMTabulations::vpiGetItem(int64_t position, const STAppel&) {
    if (position < 0 || position >= vnGetNombre()) return nullptr;
    return pclCreeAttache<CDocTabulationVM>(m_tabulations.piGetHistoire(),
                                            STPlaceTabulation{*m_tabulations, static_cast<size_t>(position)});
}

EStatutVM CTableauVMTabulations::veAjoute(IElementVM& objet, uint32_t& position, const STAppel&) {
    if (!m_tabulations->bEstLie()) return EStatutVM::Indisponible;
    const auto* tabulation = pclObjetDe<CDocTabulationVM>(&objet);
    if (!tabulation || !m_tabulations->bAjoute(tabulation->Valeur())) return EStatutVM::Refuse;
    position = static_cast<uint32_t>(vnGetNombre() - 1);
    return EStatutVM::Succes;
}

EStatutVM CTableauVMTabulations::veSupprime(uint32_t position, const STAppel&) {
    if (!m_tabulations->bEstLie()) return EStatutVM::Indisponible;
    return m_tabulations->bSupprime(position) ? EStatutVM::Succes : EStatutVM::Introuvable;
}

}  // namespace zo
