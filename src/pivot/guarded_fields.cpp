// pivot/guarded_fields.cpp: every operation of the faces of hierarchies, fields and measures, and of the lists that
// hold them, behind the boundary's guard.
#include "pivot/guarded_fields.h"

#include "module/boundary.h"
#include "pivot/definition/lists.h"

namespace zo {

// Forwards the host's calls on fields, hierarchies, measures and their lists to the real objects,
// nearly all of them inside `SansException`, where what they throw is dealt with. The guard of a
// field, hierarchy or measure has no count of its own: it passes counting on to its object, so
// holding the guard holds the object. A list gets a separately counted wrapper instead, which owns
// a reference to the list. Fields, hierarchies and measures handed out go through the
// `pclGarde...` functions, so that later calls on them are guarded too, while arguments are passed
// on as they came.
void CChampGardeTCD::vAddRef() const {
    m_champ.vAddRef();
}

// Nothing here may follow this call, since the last release can destroy the field.
void CChampGardeTCD::vRelease() const {
    m_champ.vRelease();
}

IChampTCD::Texte CChampGardeTCD::pszGetNomDimension() const {
    return SansException([&] { return m_champ.pszGetNomDimension(); });
}

void CChampGardeTCD::CalculeValeur(CValeurVM& valeur) const {
    SansException([&] { m_champ.CalculeValeur(valeur); });
}

IChampTCD::Texte CChampGardeTCD::pszGetNom() const {
    return SansException([&] { return m_champ.pszGetNom(); });
}

void CChampGardeTCD::SetNom(Texte nom) {
    SansException([&] { m_champ.SetNom(nom); });
}

Ref<IHierarchieTCD> CChampGardeTCD::pGetHierarchie() const {
    // The temporary `Ref` lives until the end of the full expression, so the hierarchy is still
    // held when the guard's own `Ref` counts it.
    return SansException([&] { return pclGardeHierarchie(m_champ.pGetHierarchie().get()); });
}

bool CChampGardeTCD::bValeursEgales(const CValeurVM& a, const CValeurVM& b) const {
    return SansException([&] { return m_champ.bValeursEgales(a, b); });
}

int32_t CChampGardeTCD::nCompareValeurs(const CValeurVM& a, const CValeurVM& b, EModeComparaison mode) const {
    return SansException([&] { return m_champ.nCompareValeurs(a, b, mode); });
}

bool CChampGardeTCD::bANiveauSuivant() const {
    return SansException([&] { return m_champ.bANiveauSuivant(); });
}

bool CChampGardeTCD::bEstNiveauSuivantDe(IChampTCD& autre) const {
    // `autre` may itself be a guard that the host was given. It is not unwrapped here: the field
    // receives whatever the host holds.
    return SansException([&] { return m_champ.bEstNiveauSuivantDe(autre); });
}

IChampTCD::Texte CChampGardeTCD::pszGetSource() const {
    return SansException([&] { return m_champ.pszGetSource(); });
}

void CChampGardeTCD::SetSource(Texte source) {
    SansException([&] { m_champ.SetSource(source); });
}

void CChampGardeTCD::SetRubriqueLiaison(Texte rubrique) {
    SansException([&] { m_champ.SetRubriqueLiaison(rubrique); });
}

void CChampGardeTCD::SetRubrique(Texte rubrique) {
    SansException([&] { m_champ.SetRubrique(rubrique); });
}

ENiveauDate CChampGardeTCD::nGetNiveauDate() const {
    return SansException([&] { return m_champ.nGetNiveauDate(); });
}

IChampTCD::Texte CChampGardeTCD::pszGetLibelle() const {
    return SansException([&] { return m_champ.pszGetLibelle(); });
}

void CChampGardeTCD::SetLibelle(Texte libelle) {
    SansException([&] { m_champ.SetLibelle(libelle); });
}

bool CChampGardeTCD::bCalculeCle(ILecteurParametres* lecteur, CValeurVM& valeur, CXError& erreur) const {
    // The caller's `erreur` goes to the guard as well as to the field, so that a call cut short by
    // an exception has a place to be reported.
    return SansException([&] { return m_champ.bCalculeCle(lecteur, valeur, erreur); }, &erreur);
}

std::u16string CChampGardeTCD::FormateValeur(const CValeurVM& valeur, IServiceFormat* format) {
    return SansException([&] { return m_champ.FormateValeur(valeur, format); });
}

IChampTCD::Texte CChampGardeTCD::pszGetRubrique() const {
    return SansException([&] { return m_champ.pszGetRubrique(); });
}

IChampTCD::Texte CChampGardeTCD::pszGetRubriqueLiaison() const {
    return SansException([&] { return m_champ.pszGetRubriqueLiaison(); });
}

IChampTCD::Texte CChampGardeTCD::pszGetRubriqueCle() const {
    return SansException([&] { return m_champ.pszGetRubriqueCle(); });
}

IChampTCD::Texte CChampGardeTCD::pszGetMasque() const {
    return SansException([&] { return m_champ.pszGetMasque(); });
}

void CChampGardeTCD::SetMasque(Texte masque) {
    SansException([&] { m_champ.SetMasque(masque); });
}

bool CChampGardeTCD::bMemeChamp(IChampTCD& autre) const {
    return SansException([&] { return m_champ.bMemeChamp(autre); });
}

CValeurVM CChampGardeTCD::GetBorne(EBorne borne) const {
    return SansException([&] { return m_champ.GetBorne(borne); });
}

bool CChampGardeTCD::bGetBorneFiltre(CValeurVM& valeur, EBorne borne) const {
    return SansException([&] { return m_champ.bGetBorneFiltre(valeur, borne); });
}

void CChampGardeTCD::InitProcedureSelection(Texte nom) {
    SansException([&] { m_champ.InitProcedureSelection(nom); });
}

IChampTCD::Texte CChampGardeTCD::pszGetProcedureSelection() const {
    return SansException([&] { return m_champ.pszGetProcedureSelection(); });
}

void CChampGardeTCD::CopieNiveau(IChampTCD& source) {
    SansException([&] { m_champ.CopieNiveau(source); });
}

void CChampGardeTCD::SetRubriqueCle(Texte rubrique) {
    SansException([&] { m_champ.SetRubriqueCle(rubrique); });
}

// The procedure is handed out bare, with no guard around it, and a null answer stays null. What
// the host then does with it no longer passes through this class.
CAppelProcedure* CChampGardeTCD::pGetProcedureSelection() const {
    return SansException([&] { return m_champ.pGetProcedureSelection(); });
}

CAppelProcedure* CChampGardeTCD::pGetProcedureCle() const {
    return SansException([&] { return m_champ.pGetProcedureCle(); });
}

bool CChampGardeTCD::nGetOrdre() const {
    return SansException([&] { return m_champ.nGetOrdre(); });
}

void CChampGardeTCD::SetOrdre(bool bCroissant) {
    SansException([&] { m_champ.SetOrdre(bCroissant); });
}

EJointure CChampGardeTCD::nGetJointure() const {
    return SansException([&] { return m_champ.nGetJointure(); });
}

void CChampGardeTCD::SetJointure(EJointure jointure) {
    SansException([&] { m_champ.SetJointure(jointure); });
}

CAppelProcedure* CChampGardeTCD::pGetProcedureAffichage() const {
    return SansException([&] { return m_champ.pGetProcedureAffichage(); });
}

bool CChampGardeTCD::bGetValeurEtat(CValeurVM* valeur) const {
    // The pointer is passed on unread, so it is for the field to say what null means.
    return SansException([&] { return m_champ.bGetValeurEtat(valeur); });
}

bool CChampGardeTCD::bAEtatsAutres() const {
    return SansException([&] { return m_champ.bAEtatsAutres(); });
}

void CChampGardeTCD::VideEtatsAutres() {
    SansException([&] { m_champ.VideEtatsAutres(); });
}

bool CChampGardeTCD::bAFiltreMembres() const {
    return SansException([&] { return m_champ.bAFiltreMembres(); });
}

void CChampGardeTCD::VideFiltreMembres() {
    SansException([&] { m_champ.VideFiltreMembres(); });
}

uint32_t CChampGardeTCD::nGetOptionNiveau() const {
    return SansException([&] { return m_champ.nGetOptionNiveau(); });
}

void CChampGardeTCD::SetOptionNiveau(uint32_t option) {
    SansException([&] { m_champ.SetOptionNiveau(option); });
}

Ref<IChampTCD> CChampGardeTCD::pClone() const {
    // The temporary `Ref` may be the clone's only holder, so the guard's `Ref` has to be made
    // within this same expression. A raw pointer kept past it would dangle.
    return SansException([&] { return pclGardeChamp(m_champ.pClone().get()); });
}

CValeurVM CChampGardeTCD::ConvertitCle(IChampTCD& autre, Texte cle) const {
    return SansException([&] { return m_champ.ConvertitCle(autre, cle); });
}

bool CChampGardeTCD::bEstRegroupementDate() const {
    return SansException([&] { return m_champ.bEstRegroupementDate(); });
}

void CChampGardeTCD::LibereEtatMembres() {
    SansException([&] { m_champ.LibereEtatMembres(); });
}

void CHierarchieGardeTCD::vAddRef() const {
    m_hierarchie.vAddRef();
}

void CHierarchieGardeTCD::vRelease() const {
    m_hierarchie.vRelease();
}

bool CHierarchieGardeTCD::bDefinit(std::u16string_view texte, IAccesDonneesHote* acces, CXError& erreur) {
    return SansException([&] { return m_hierarchie.bDefinit(texte, acces, erreur); }, &erreur);
}

uint32_t CHierarchieGardeTCD::nGetNbNiveaux() const {
    return SansException([&] { return m_hierarchie.nGetNbNiveaux(); });
}

Ref<IChampTCD> CHierarchieGardeTCD::pclCreeChamp(uint32_t indice) {
    // The index is not checked here. If the hierarchy answers null for it, `pclGardeChamp` keeps
    // the null.
    return SansException([&] { return pclGardeChamp(m_hierarchie.pclCreeChamp(indice).get()); });
}

bool CHierarchieGardeTCD::bEstPrefixeDe(IHierarchieTCD& autre) const {
    return SansException([&] { return m_hierarchie.bEstPrefixeDe(autre); });
}

Ref<IHierarchieTCD> CHierarchieGardeTCD::pClone() const {
    return SansException([&] { return pclGardeHierarchie(m_hierarchie.pClone().get()); });
}

Ref<IChampTCD> CHierarchieGardeTCD::pclCreeChampNiveauDate(ENiveauDate niveau) {
    return SansException([&] { return pclGardeChamp(m_hierarchie.pclCreeChampNiveauDate(niveau).get()); });
}

void CMesureGardeTCD::vAddRef() const {
    m_mesure.vAddRef();
}

// The guard is a member of the measure, so the last release destroys this very object along with
// it: no member may be read after the call.
void CMesureGardeTCD::vRelease() const {
    m_mesure.vRelease();
}

// Runs without `SansException`, for the measure merely returns a reference to one of its members.
// That reference is good only while the measure is held.
IAgregationTCD& CMesureGardeTCD::pGetAgregation() {
    return m_mesure.pGetAgregation();
}

// A derived measure passes the question to its base until a plain measure answers: for a change of
// a change of a sum, the answer is the sum's aggregation. Each derived measure counts a reference
// to its base, so the result stays valid while the derived one is held, even if the base has left
// the list.
IAgregationTCD& CMesureGardeTCD::pGetAgregationBase() {
    return m_mesure.pGetAgregationBase();
}

// On a derived measure this is its own procedure and not its base's, unlike `pGetAgregationBase`.
CAppelProcedure& CMesureGardeTCD::pGetProcedureValeur() {
    return m_mesure.pGetProcedureValeur();
}

IMesureTCD::Texte CMesureGardeTCD::pszGetNom() const {
    return SansException([&] { return m_mesure.pszGetNom(); });
}

void CMesureGardeTCD::SetNom(Texte nom) {
    // Even so plain a setter needs the guard: copying the text into the measure's string can run
    // out of memory and throw.
    SansException([&] { m_mesure.SetNom(nom); });
}

IMesureTCD::Texte CMesureGardeTCD::pszGetLibelle() const {
    return SansException([&] { return m_mesure.pszGetLibelle(); });
}

void CMesureGardeTCD::SetLibelle(Texte libelle) {
    SansException([&] { m_mesure.SetLibelle(libelle); });
}

// On a derived measure the text read is its base's, not the one stored in the derived measure
// itself.
IMesureTCD::Texte CMesureGardeTCD::pszGetTexte1() const {
    return SansException([&] { return m_mesure.pszGetTexte1(); });
}

void CMesureGardeTCD::SetTexte1(Texte texte) {
    SansException([&] { m_mesure.SetTexte1(texte); });
}

IMesureTCD::Texte CMesureGardeTCD::pszGetTexte2() const {
    return SansException([&] { return m_mesure.pszGetTexte2(); });
}

void CMesureGardeTCD::SetTexte2(Texte texte) {
    SansException([&] { m_mesure.SetTexte2(texte); });
}

// A new measure starts with 1.
uint32_t CMesureGardeTCD::nGetOption() const {
    return SansException([&] { return m_mesure.nGetOption(); });
}

void CMesureGardeTCD::SetOption(uint32_t option) {
    SansException([&] { m_mesure.SetOption(option); });
}

Ref<IChampTCD> pclGardeChamp(IChampTCD* champ) {
    // `pGetObjet` comes first because it is the object that supplies the guard. The `Ref` made
    // here counts through the guard's `vAddRef`, and so on the field.
    return champ ? Ref<IChampTCD>(&champ->pGetObjet().Garde()) : nullptr;
}

// Null stays null, so callers can pass on an object's answer without testing it.
Ref<IHierarchieTCD> pclGardeHierarchie(IHierarchieTCD* hierarchie) {
    return hierarchie ? Ref<IHierarchieTCD>(&hierarchie->pGetObjet().Garde()) : nullptr;
}

// The measure carries its guard as a member, so nothing is allocated here, and asking twice for
// the same measure gives the same address.
Ref<IMesureTCD> pclGardeMesure(IMesureTCD* mesure) {
    return mesure ? Ref<IMesureTCD>(&mesure->pGetObjet().Garde()) : nullptr;
}

namespace {

// Has its own count, and holds one reference to the list for as long as it lives. Two wrappers of
// one list are distinct objects that show the same content.
class CListeChampsGardeTCD final : public CObjetRefCompte<IListeChampsTCD> {
public:
    // `liste` must not be null, as the methods use it without a test; `pclGardeListeChamps` sees
    // to that.
    explicit CListeChampsGardeTCD(Ref<IListeChampsTCD> liste) : m_liste(std::move(liste)) {}

    uint32_t nNbChamps() const override {
        return SansException([&] { return m_liste->nNbChamps(); });
    }
    Ref<IChampTCD> pclChamp(uint32_t indice) const override {
        // The guard's `Ref` counts the field before the list's temporary lets go, so the host can
        // keep the field even after removing it from the list.
        return SansException([&] { return pclGardeChamp(m_liste->pclChamp(indice).get()); });
    }
    bool bAjouteChemin(IAccesDonneesHote* acces, std::u16string_view texte, CXError& erreur) override {
        return SansException([&] { return m_liste->bAjouteChemin(acces, texte, erreur); }, &erreur);
    }
    void Vide() override {
        SansException([&] { m_liste->Vide(); });
    }
    void Supprime(uint32_t indice) override {
        SansException([&] { m_liste->Supprime(indice); });
    }
    void InsereApres(uint32_t indice, IChampTCD& champ) override {
        // The field goes on as the host gave it, perhaps as a guard from `pclChamp`; reaching the
        // object behind it is left to the list.
        SansException([&] { m_liste->InsereApres(indice, champ); });
    }
    void Insere(uint32_t indice, IChampTCD& champ) override {
        SansException([&] { m_liste->Insere(indice, champ); });
    }
    bool bEnregistre(CXBuffer& octets, CXError& erreur) const override {
        return SansException([&] { return m_liste->bEnregistre(octets, erreur); }, &erreur);
    }
    // There is no error argument, so the guard is given none, and the answer alone tells the host
    // how the loading went.
    bool bCharge(std::span<const uint8_t> octets) override {
        return SansException([&] { return m_liste->bCharge(octets); });
    }
    void AjouteALaPlace(IChampTCD& champ) override {
        SansException([&] { m_liste->AjouteALaPlace(champ); });
    }
    void Texte(std::u16string& texte) const override {
        SansException([&] { m_liste->Texte(texte); });
    }

private:
    // The `Ref` is const, so the wrapper serves one list all its life; the list itself is not,
    // which lets `Vide` and the other calls change it.
    const Ref<IListeChampsTCD> m_liste;
};

// The counterpart for measures, with the same ownership: its own count, and one reference to a
// list that must not be null.
class CListeMesuresGardeTCD final : public CObjetRefCompte<IListeMesuresTCD> {
public:
    explicit CListeMesuresGardeTCD(Ref<IListeMesuresTCD> liste) : m_liste(std::move(liste)) {}

    uint32_t nNbMesures() const override {
        return SansException([&] { return m_liste->nNbMesures(); });
    }
    Ref<IMesureTCD> pclMesure(uint32_t indice) const override {
        return SansException([&] { return pclGardeMesure(m_liste->pclMesure(indice).get()); });
    }
    Ref<IMesureTCD> pclNouvelleMesure() override {
        // The host fills in the new measure through this guard, whose setters write straight to
        // the measure.
        return SansException([&] { return pclGardeMesure(m_liste->pclNouvelleMesure().get()); });
    }
    void Vide() override {
        SansException([&] { m_liste->Vide(); });
    }
    void Supprime(uint32_t indice) override {
        SansException([&] { m_liste->Supprime(indice); });
    }
    void Ajoute(IMesureTCD& mesure) override {
        // As with fields, a guard given by the host is not unwrapped before the list receives it.
        SansException([&] { m_liste->Ajoute(mesure); });
    }
    void Insere(uint32_t indice, IMesureTCD& mesure) override {
        SansException([&] { m_liste->Insere(indice, mesure); });
    }

private:
    const Ref<IListeMesuresTCD> m_liste;
};

}  // namespace

// `liste` is tested before it is moved from. Each call builds a new wrapper, so wrapping the same
// list twice gives two addresses, unlike `pclGardeMesure`.
Ref<IListeChampsTCD> pclGardeListeChamps(Ref<IListeChampsTCD> liste) {
    return liste ? Cree<CListeChampsGardeTCD>(std::move(liste)) : nullptr;
}

Ref<IListeMesuresTCD> pclGardeListeMesures(Ref<IListeMesuresTCD> liste) {
    return liste ? Cree<CListeMesuresGardeTCD>(std::move(liste)) : nullptr;
}

}  // namespace zo
