// document/objects/formats/paragraph_layout_object.cpp: the language's units, and the frame and background that act.
#include "document/objects/formats/paragraph_layout_object.h"

#include <algorithm>

#include "document/formats/range_formats.h"
#include "document/locks.h"
#include "document/objects/formats/tab_objects.h"
#include "document/undo/undo_manager.h"
#include "module/boundary.h"
#include "module/object_creation.h"
#include "ooxml/wordml/properties/border.h"
#include "ooxml/wordml/tables/cell.h"
#include "runtime/geometry/millimetres.h"
#include "runtime/scope_exit.h"

namespace zo {
namespace {

/// By the language's code.
constexpr std::array kAlignements{EAlignementParagraphe::Gauche, EAlignementParagraphe::Centre,
                                  EAlignementParagraphe::Droite, EAlignementParagraphe::Justifie};
constexpr int32_t kSansAlignement = -1;

/// The background keeps it, so that it goes on acting once the object that handed it out is gone.
class CVeilleFond final : public CObjetRefCompte<IEcouteurValeur> {
public:
    CVeilleFond(IVMHote* vm, Ref<CMiseEnPageDoc> miseEnPage) : m_vm(vm), m_miseEnPage(std::move(miseEnPage)) {}

    /// A colour that no file holds is refused, as is a change that memory runs out for.
    void vValeurModifiee(IValeurEcoutee& valeur) override {
        if (!m_bActive) return;
        auto& fond = static_cast<IFondVM&>(valeur);
        SuitOuRefuse(
            valeur, m_vm,
            [&](CXError& erreur) {
                if (!bCouleurEnregistrable(fond, erreur) || bSignaleRefus(m_miseEnPage->piGetHistoire(), erreur))
                    return false;
                m_miseEnPage->SetFondMontre(fond);
                return true;
            },
            [&] { Relit(fond); });
    }

    /// Shows the owner's background, which it does not take back.
    void Relit(IFondVM& fond) {
        m_bActive = false;
        const CEnSortie reveille([this] { m_bActive = true; });
        m_miseEnPage->vLitFond(fond);
    }

private:
    IVMHote* const m_vm;
    const Ref<CMiseEnPageDoc> m_miseEnPage;
    bool m_bActive = true;
};

}  // namespace

Ref<CDocMiseEnPageVM> pclCreeDocMiseEnPageVM(Ref<CPlageDocument> plage) {
    return plage ? Cree<CDocMiseEnPageVM>(Cree<CMiseEnPageDocPlage>(std::move(plage))) : Cree<CDocMiseEnPageVM>();
}

Ref<CDocMiseEnPageVM> pclCreeDocMiseEnPageVM(CCibleFormat cible) {
    std::optional<CCibleFormat> apres = cible.ApresHistoire();
    Ref<CMiseEnPageDoc> repli = apres ? Cree<CMiseEnPageDoc>(std::move(*apres)) : nullptr;
    return Cree<CDocMiseEnPageVM>(Cree<CMiseEnPageDoc>(std::move(cible)), std::move(repli));
}

Ref<CDocMiseEnPageVM> pclCreeDocMiseEnPageVM(IDocument* histoire, CElementW_tc& cellule) {
    return Cree<CDocMiseEnPageVM>(Cree<CMiseEnPageDocCellule>(CCibleFormat(histoire, &cellule)));
}

CDocMiseEnPageVM::CDocMiseEnPageVM(Ref<CMiseEnPageDoc> miseEnPage, Ref<CMiseEnPageDoc> repli)
    : m_bPlage(dynamic_cast<const CMiseEnPageDocPlage*>(miseEnPage.get()) != nullptr) {
    Attache(miseEnPage->piGetHistoire(), {miseEnPage}, {std::move(repli)});
}

CBordureDocVM::CBordureDocVM(IVMHote* vm, Ref<CMiseEnPageDoc> miseEnPage)
    : CCadreVM(vm),
      m_miseEnPage(std::move(miseEnPage)),
      m_veille([this, vm](ICadreVM& cadre) { SuitCadre(vm, cadre); }) {
    m_veille.Ecoute(*this);
}

void CBordureDocVM::SuitCadre(IVMHote* vm, ICadreVM& cadre) {
    // The frame of a fragment keeps what it was given.
    bool bRelit = true;
    SuitOuRefuse(
        cadre, vm,
        [&](CXError& erreur) {
            bRelit = m_miseEnPage->vbAccepteBordures();
            if (!bRelit) {
                erreur.SetErreur(EErreur::BordureSurFragment);
                return false;
            }
            // Held from the check to the write, so that no other thread changes the width that a side holds
            // between them.
            const CVerrouEcritureDocument verrou(m_miseEnPage->piGetHistoire());
            if (!bTraitsEnregistrables(cadre, erreur) || !m_miseEnPage->bBorduresDuCadrePermises(cadre, erreur) ||
                bSignaleRefus(m_miseEnPage->piGetHistoire(), erreur))
                return false;
            m_miseEnPage->SetBorduresDuCadre(cadre);
            return true;
        },
        [&] {
            if (bRelit) Relit();
        });
}

void CBordureDocVM::Relit() {
    m_veille.bSetActive(false);
    const CEnSortie reveille([this] { m_veille.bSetActive(true); });
    // An undo may have taken sides away.
    vSetStyle(ITraitVM::kSansTrait);
    vSetEpaisseur(0);
    vSetCouleur(kCouleurNoire);
    m_miseEnPage->vLitBordures(*this);
}

bool CBordureDocVM::Remplace(const ICadreVM& source, const STAppel& appel) {
    if (&source == this) return true;
    if (!bTraitsEnregistrables(source, appel.erreur) || !m_miseEnPage->bBorduresDuCadrePermises(source, appel.erreur))
        return false;
    bool bCopie = false;
    {
        // Running out of memory in the copy must not leave the borders deaf to the frame.
        m_veille.bSetActive(false);
        const CEnSortie reveille([this] { m_veille.bSetActive(true); });
        // A frame that refuses the copy has put its parts back, so the owner keeps its borders.
        bCopie = bCopieDepuis(source, appel);
    }
    if (!bCopie) return false;
    {
        // Checked again from the write's lock, not held across the copy, which tells the frame's listeners: the
        // borders may have changed since, under the copy's listeners or another thread.
        const CVerrouEcritureDocument verrou(m_miseEnPage->piGetHistoire());
        if (m_miseEnPage->bBorduresDuCadrePermises(*this, appel.erreur)) {
            m_miseEnPage->SetBorduresDuCadre(*this);
            return true;
        }
    }
    Relit();
    return false;
}

double CDocMiseEnPageVM::dGetLongueur(EValeurParagraphe code) const {
    return pclMiseEnPage() ? dEnMillimetres(pclMiseEnPage()->nGetLongueur(code)) : 0;
}

bool CDocMiseEnPageVM::bEcrivable(CXError& erreur) const {
    return pclMiseEnPage() && !bSignaleRefus(pclMiseEnPage()->piGetHistoire(), erreur);
}

void CDocMiseEnPageVM::SetLongueur(EValeurParagraphe code, double longueur, CXError& erreur) {
    if (bEcrivable(erreur)) pclMiseEnPage()->SetLongueur(code, nMicronsArrondis(longueur));
}

double CDocMiseEnPageVM::dGetEspacementBordure(ECoteBordure cote) const {
    return pclMiseEnPage() ? dEnMillimetres(pclMiseEnPage()->nGetEspacementBordure(cote)) : 0;
}

void CDocMiseEnPageVM::SetEspacementBordure(ECoteBordure cote, double espace, CXError& erreur) {
    const auto microns = static_cast<uint32_t>(std::max(nMicronsArrondis(espace), 0));
    // Held from the check to the write, so that no other thread changes the distance that the side holds between them.
    const CVerrouEcritureDocument verrou(pclMiseEnPage() ? pclMiseEnPage()->piGetHistoire() : nullptr);
    // A distance past what a border keeps is refused, except the one that the side holds already: a file may hold
    // more, and giving back what was read changes nothing.
    const bool bInchange = pclMiseEnPage() && pclMiseEnPage()->nGetEspacementBordure(cote) == microns;
    if (!bInchange && !bEspaceBordurePermis(microns)) return erreur.SetErreur(EErreur::ValeurInvalide, espace);
    if (bEcrivable(erreur)) pclMiseEnPage()->SetEspacementBordure(cote, microns);
}

ERegleInterligne CDocMiseEnPageVM::nGetRegleInterligne() const {
    return pclMiseEnPage() ? pclMiseEnPage()->nGetRegleInterligne() : ERegleInterligne();
}

void CDocMiseEnPageVM::SetRegleInterligne(int32_t regle, CXError& erreur) {
    const bool bConnue = regle >= 0 && regle <= static_cast<int32_t>(ERegleInterligne::Proportionnelle);
    if (bConnue && bEcrivable(erreur)) pclMiseEnPage()->SetRegleInterligne(static_cast<ERegleInterligne>(regle));
}

int32_t CDocMiseEnPageVM::nGetAlignement() const {
    if (!pclMiseEnPage()) return m_bPlage ? kSansAlignement : 0;
    const auto trouve = std::ranges::find(kAlignements, pclMiseEnPage()->vGetAlignement());
    return trouve == kAlignements.end() ? kSansAlignement : static_cast<int32_t>(trouve - kAlignements.begin());
}

void CDocMiseEnPageVM::SetAlignement(int32_t alignement, CXError& erreur) {
    // -1, which a layout reads whose paragraphs differ or that has none, leaves them as they are; a code that names no
    // alignment writes left, which every paragraph can hold and which reads back as it is.
    if (alignement == kSansAlignement || !bEcrivable(erreur)) return;
    const bool bConnu = alignement >= 0 && alignement < std::ssize(kAlignements);
    pclMiseEnPage()->vSetAlignement(kAlignements[bConnu ? alignement : 0]);
}

CCouleur CDocMiseEnPageVM::GetCouleurOmbrage() const {
    // A fragment's, once its document has let go of it, reads as a range over no run does.
    return pclMiseEnPage() ? pclMiseEnPage()->vGetCouleurOmbrage() : kCouleurAucune;
}

void CDocMiseEnPageVM::SetCouleurOmbrage(CCouleur couleur, CXError& erreur) {
    if (bEcrivable(erreur)) pclMiseEnPage()->SetCouleurOmbrage(couleur);
}

Ref<CBordureDocVM> CDocMiseEnPageVM::pclGetBordure(const STAppel& appel) {
    STMiseEnPageLiee& liee = Cible();
    if (!liee.miseEnPage) return nullptr;
    if (!liee.bordure) liee.bordure = Cree<CBordureDocVM>(appel.vm, liee.miseEnPage);
    liee.bordure->Relit();
    return liee.bordure;
}

void CDocMiseEnPageVM::SetBordure(const ICadreVM* cadre, const STAppel& appel) {
    if (!cadre) return appel.erreur.SetErreur(EErreur::ValeurInvalide, 0);
    // A fragment takes no borders, whether or not its document still holds it.
    if (pclMiseEnPage() ? !pclMiseEnPage()->vbAccepteBordures() : m_bPlage)
        return appel.erreur.SetErreur(EErreur::BordureSurFragment);
    if (!bEcrivable(appel.erreur)) return;
    (Cible().bordure ? Cible().bordure : pclGetBordure(appel))->Remplace(*cadre, appel);
}

Ref<IFondVM> CDocMiseEnPageVM::piGetFond(const STAppel& appel) {
    STMiseEnPageLiee& liee = Cible();
    if (liee.miseEnPage && !liee.fond) {
        // Both are made before either is kept: a background kept without its listener would be handed out deaf.
        Ref<IFondVM> fond = piCreeModele<IFondVM>(appel.vm, kDescripteurFond);
        Ref<IEcouteurValeur> veille = Cree<CVeilleFond>(appel.vm, liee.miseEnPage);
        liee.veilleFond = std::move(veille);
        liee.fond = std::move(fond);
    }
    if (!liee.fond) return nullptr;
    // Does nothing once the listener is there. It stays there while the background is filled again, only deaf, so
    // that running out of memory on the way leaves it hearing the language's changes.
    liee.fond->vAjouteEcouteur(liee.veilleFond);
    static_cast<CVeilleFond&>(*liee.veilleFond).Relit(*liee.fond);
    return liee.fond;
}

Ref<ICollectionVM> CDocMiseEnPageVM::piGetTabulations() const {
    return Cree<CTableauVMTabulations>(pclMiseEnPage() ? pclMiseEnPage()->Cible() : CCibleFormat());
}

void CDocMiseEnPageVM::vCopieDepuis(const CDocMiseEnPageVM& source, const STAppel& appel) {
    if (source.pclMiseEnPage() && bEcrivable(appel.erreur))
        pclMiseEnPage()->bCopieDepuis(*source.pclMiseEnPage(), appel.erreur);
}

}  // namespace zo
