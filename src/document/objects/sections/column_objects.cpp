// document/objects/sections/column_objects.cpp: the members of the text columns, and their list.
#include "document/objects/sections/column_objects.h"

#include "document/locks.h"
#include "document/undo/undo_manager.h"
#include "module/indexed_collection.h"
#include "runtime/geometry/millimetres.h"

namespace zo {
namespace {

/// In micrometres: a spacing that comes this close to the present one changes nothing.
constexpr int64_t kToleranceEspacement = 100;

/// `lit(section)` under the read lock; the default of its type when there is no section.
template <class Lit>
auto LitSection(IDocument* histoire, const Ref<CSectionDoc>& modele, Lit lit) {
    const CVerrouLectureDocument verrou(histoire);
    const CElementW_sectPr* section = modele ? modele->pclGetSection() : nullptr;
    return section ? lit(*section) : decltype(lit(*section))();
}

/// A section that the layout sets in one column has no column settings for the language, though its file may give it
/// some: most give every section a `cols` with a spacing alone. The spacing is read all the same.
EModeColonnes nGetGenreColonnes(const CElementW_sectPr& section) {
    return section.bMultiColonne() ? nGetModeColonnes(section) : EModeColonnes::Aucune;
}

int32_t nGetNombreColonnesDuGenre(const CElementW_sectPr& section) {
    return section.bMultiColonne() ? nGetNombreColonnes(section) : 0;
}

/// In micrometres.
int32_t nEspacementDe(const CElementW_sectPr& section) {
    return section.colonnes ? section.colonnes->nGetEspacement() : 0;
}

bool bExige(bool bCondition, CXError& erreur) {
    if (!bCondition) erreur.SetErreur(EErreur::OperationImpossible);
    return bCondition;
}

/// A change that the history refuses, while a step is under way, says so.
void SignaleSiRefuse(IDocument* histoire, bool bFait, CXError& erreur) {
    if (!bFait) bSignaleRefus(histoire, erreur);
}

class CListeColonnesFormat final : public CCollectionIndexeeVM {
public:
    CListeColonnesFormat(IDocument* histoire, Ref<CSectionDoc> section) : m_liaison(histoire, std::move(section)) {}

    /// Counting is given no error object: a refusal is raised on an unbound item.
    int64_t vnGetNombre() override {
        CXError erreur;
        const int32_t nombre = nCompte(erreur);
        if (erreur.bEnErreur()) Cree<CDocFormatColonneVM>()->vLeveErreur(nullptr, erreur);
        return nombre;
    }

    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel& appel) override {
        if (position >= nCompte(appel.erreur) || position < 0) return nullptr;
        return pclCreeAttache<CDocFormatColonneVM>(m_liaison.piGetHistoire(),
                                                   STPlaceColonneTexte{*m_liaison, static_cast<size_t>(position)});
    }

private:
    int32_t nCompte(CXError& erreur) const {
        return LitSection(m_liaison.piGetHistoire(), *m_liaison, [&](const CElementW_sectPr& section) -> int32_t {
            if (nGetGenreColonnes(section) == EModeColonnes::Individuelles) return nGetNombreColonnes(section);
            erreur.SetErreur(EErreur::ColonnesNonPersonnalisees);
            return 0;
        });
    }

    TLiaison<Ref<CSectionDoc>> m_liaison;
};

}  // namespace

EModeColonnes CDocFormatMulticolonneVM::nGetMode() const {
    return LitSection(piGetHistoire(), Cible(), nGetGenreColonnes);
}

void CDocFormatMulticolonneVM::SetMode(EModeColonnes mode, CXError& erreur) {
    if (Cible() && bExige(mode >= EModeColonnes::Aucune && mode <= EModeColonnes::Individuelles, erreur) &&
        mode != nGetMode())
        SignaleSiRefuse(piGetHistoire(), Cible()->SetModeColonnes(mode), erreur);
}

int32_t CDocFormatMulticolonneVM::nGetNombre() const {
    return LitSection(piGetHistoire(), Cible(), nGetNombreColonnesDuGenre);
}

void CDocFormatMulticolonneVM::SetNombre(int32_t nombre, CXError& erreur) {
    if (!Cible() || !bExige(nombre >= 0, erreur) || nombre == nGetNombre()) return;
    SignaleSiRefuse(piGetHistoire(),
                    nombre == 0 ? Cible()->SetModeColonnes(EModeColonnes::Aucune) : Cible()->SetNombreColonnes(nombre),
                    erreur);
}

double CDocFormatMulticolonneVM::dGetEspacement(CXError& erreur) const {
    if (LitSection(piGetHistoire(), Cible(), nGetModeColonnes) == EModeColonnes::Egales)
        return dEnMillimetres(LitSection(piGetHistoire(), Cible(), nEspacementDe));
    if (Cible()) erreur.SetErreur(EErreur::ColonnesNonEgales);
    return 0;
}

void CDocFormatMulticolonneVM::SetEspacement(double espacement, CXError& erreur) {
    if (!Cible() || !bExige(espacement >= 0, erreur)) return;
    const int32_t microns = nMicronsTronques(espacement);
    if (std::abs(int64_t{microns} - LitSection(piGetHistoire(), Cible(), nEspacementDe)) >= kToleranceEspacement)
        SignaleSiRefuse(piGetHistoire(), Cible()->SetEspacementColonnes(microns), erreur);
}

bool CDocFormatMulticolonneVM::bGetLigneSeparation() const {
    return LitSection(piGetHistoire(), Cible(), [](const CElementW_sectPr& section) {
        return section.colonnes && section.colonnes->bSeparateur();
    });
}

void CDocFormatMulticolonneVM::SetLigneSeparation(bool bLigne, CXError& erreur) {
    if (Cible()) SignaleSiRefuse(piGetHistoire(), Cible()->SetLigneSeparation(bLigne), erreur);
}

Ref<ICollectionVM> CDocFormatMulticolonneVM::piGetColonnes() const {
    return Cree<CListeColonnesFormat>(piGetHistoire(), Cible());
}

double CDocFormatColonneVM::dLit(int32_t (IColonneSection::*lit)() const) const {
    return dEnMillimetres(LitSection(piGetHistoire(), Cible().section, [&](const CElementW_sectPr& section) {
        const IColonneSection* colonne = section.colonnes ? section.colonnes->pclGetColonne(Cible().rang) : nullptr;
        return colonne ? (colonne->*lit)() : 0;
    }));
}

void CDocFormatColonneVM::Ecrit(bool (CSectionDoc::*ecrit)(size_t, int32_t), double longueur, CXError& erreur) {
    if (bExige(longueur >= 0, erreur) && Cible().section)
        SignaleSiRefuse(piGetHistoire(), std::invoke(ecrit, *Cible().section, Cible().rang, nMicronsTronques(longueur)),
                        erreur);
}

}  // namespace zo
