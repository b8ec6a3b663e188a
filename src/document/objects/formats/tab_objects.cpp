// document/objects/formats/tab_objects.cpp: a tab stop in the language's terms.
#include "document/objects/formats/tab_objects.h"

#include <algorithm>

#include "document/locks.h"
#include "document/objects/remembered_values.h"
#include "document/undo/undo_manager.h"
#include "runtime/geometry/millimetres.h"

namespace zo {
namespace {

/// By `EPointille`. The heavy leader reads as dots, and so cannot be set.
constexpr std::u16string_view kPoints[] = {u"", u".", u"\u2010", u"_", u".", u"\u00B7"};

/// Dots given to a stop whose leader is heavy are what it reads: given back, they leave it heavy.
EPointille PointilleDonne(EPointille actuel, EPointille voulu) {
    return actuel == EPointille::Epais && voulu == EPointille::Points ? actuel : voulu;
}

}  // namespace

STTabulation CDocTabulationVM::Memorisee(const STMemoire& memoire) {
    STTabulation valeur{.position = nMicronsArrondis(memoire.position)};
    if (memoire.genre >= 0 && memoire.genre <= static_cast<int32_t>(EGenreTabulation::Numero))
        valeur.genre = static_cast<EGenreTabulation>(memoire.genre);
    if (const auto points = std::ranges::find(kPoints, memoire.points.Vue()); points != std::end(kPoints))
        valeur.pointille = static_cast<EPointille>(points - kPoints);
    return valeur;
}

template <class Change, class Prend>
void CDocTabulationVM::Ecrit(Change change, Prend prend, CXError& erreur) {
    // The memory and the stop are read under the lock that an undo on another thread runs under: read before it, they
    // would write back what the undo took from them.
    const CVerrouEcritureDocument verrou(piGetHistoire());
    STMemoire apres = *m_memoire;
    change(apres);
    std::optional<STTabulation> valeur = Liee();
    if (!valeur) {
        std::swap(*m_memoire, apres);
        return;
    }
    prend(*valeur, Memorisee(apres));
    // Written beside the document, the memory would keep what an undo took back, and answer it once the stop is gone.
    if (!Cible().tabulations.bRemplace(Cible().arret, *valeur, RetientDansLeMemePas(m_memoire, std::move(apres))))
        bSignaleRefus(piGetHistoire(), erreur);
}

int32_t CDocTabulationVM::nGetAlignement() const {
    const std::optional<STTabulation> liee = Liee();
    return liee ? static_cast<int32_t>(liee->genre) : m_memoire->genre;
}

void CDocTabulationVM::SetAlignement(int32_t genre, CXError& erreur) {
    Ecrit([&](STMemoire& apres) { apres.genre = genre; },
          [](STTabulation& arret, const STTabulation& voulu) { arret.genre = voulu.genre; }, erreur);
}

CXString CDocTabulationVM::sGetPoints() const {
    const std::optional<STTabulation> liee = Liee();
    return liee ? CXString(kPoints[static_cast<size_t>(liee->pointille)]) : m_memoire->points;
}

void CDocTabulationVM::SetPoints(const CXString& points, CXError& erreur) {
    Ecrit([&](STMemoire& apres) { apres.points = points; },
          [](STTabulation& arret, const STTabulation& voulu) {
              arret.pointille = PointilleDonne(arret.pointille, voulu.pointille);
          },
          erreur);
}

double CDocTabulationVM::dGetPosition() const {
    const std::optional<STTabulation> liee = Liee();
    return liee ? dEnMillimetres(liee->position) : m_memoire->position;
}

void CDocTabulationVM::SetPosition(double position, CXError& erreur) {
    Ecrit([&](STMemoire& apres) { apres.position = position; },
          [](STTabulation& arret, const STTabulation& voulu) { arret.position = voulu.position; }, erreur);
}

void CDocTabulationVM::vCopieDepuis(const CDocTabulationVM& source, const STAppel& appel) {
    const STMemoire valeurs{source.nGetAlignement(), source.sGetPoints(), source.dGetPosition()};
    // The leader of a source's stop goes as it is: a heavy one reads as dots, as a dotted one does.
    const std::optional<STTabulation> liee = source.Liee();
    const std::optional<EPointille> pointille = liee ? std::optional(liee->pointille) : std::nullopt;
    Ecrit([&](STMemoire& apres) { apres = valeurs; },
          [&](STTabulation& arret, const STTabulation& voulu) {
              arret = {voulu.genre, pointille.value_or(voulu.pointille), voulu.position};
          },
          appel.erreur);
}

Ref<IElementVM> CTableauVMTabulations::vpiGetItem(int64_t position, const STAppel&) {
    const std::optional<EIdentiteTabulation> arret =
        position < 0 ? std::nullopt : m_tabulations->Identite(static_cast<size_t>(position));
    if (!arret) return nullptr;
    return pclCreeAttache<CDocTabulationVM>(m_tabulations.piGetHistoire(), STPlaceTabulation{*m_tabulations, *arret});
}

EStatutVM CTableauVMTabulations::veAjoute(IElementVM& objet, uint32_t& position, const STAppel& appel) {
    if (!m_tabulations->bEstLie()) return EStatutVM::Indisponible;
    const auto* tabulation = pclObjetDe<CDocTabulationVM>(&objet);
    if (!tabulation) return EStatutVM::Refuse;
    if (!m_tabulations->bAjoute(tabulation->Valeur())) {
        // Asked for while a step is under way, the history refuses it, which is told.
        bSignaleRefus(m_tabulations.piGetHistoire(), appel.erreur);
        return EStatutVM::Refuse;
    }
    position = static_cast<uint32_t>(vnGetNombre() - 1);
    return EStatutVM::Succes;
}

EStatutVM CTableauVMTabulations::veSupprime(uint32_t position, const STAppel& appel) {
    if (!m_tabulations->bEstLie()) return EStatutVM::Indisponible;
    if (m_tabulations->bSupprime(position)) return EStatutVM::Succes;
    // A stop that is there was refused by the history, not missing.
    return position < m_tabulations->nGetNombre() && bSignaleRefus(m_tabulations.piGetHistoire(), appel.erreur)
               ? EStatutVM::Refuse
               : EStatutVM::Introuvable;
}

}  // namespace zo
