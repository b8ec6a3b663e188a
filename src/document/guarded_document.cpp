// document/guarded_document.cpp: every operation of a document that the host holds, and of what it lends the host,
// behind the boundary's guard.
#include "document/guarded_document.h"

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "document/document.h"
#include "document/drawings/drawing_handle.h"
#include "document/layout/drawing/hit_result.h"
#include "document/layout_interface.h"
#include "document/rich_text_interface.h"
#include "document/stories/range.h"
#include "document/tables/table_operations.h"
#include "module/guard.h"
#include "ooxml/package/document_locks.h"
#include "ooxml/package/guarded_package.h"
#include "runtime/handle.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

/// Whether anyone but its face holds an object that a document lends: a story's selection and rich-text API go with the
/// story, which a load or the removal of a text box lets go.
template <class Cible>
bool bTenuAilleurs(const Cible& cible) {
    if constexpr (requires { cible.bEstPartage(); }) {
        return cible.bEstPartage();
    } else {
        const auto* compte = dynamic_cast<const CObjetRefCompte<Cible>*>(&cible);
        return !compte || compte->bEstPartage();
    }
}

/// The guarded faces of the objects that a document lends, made on first request and kept for as long as the document
/// keeps the object, so that the pointer that the host borrows stays good as long as the one of the object would. The
/// faces of what the document has let go are dropped when a face is next asked for. With `bSeulDernier`, only the face
/// of the last object is kept: that of a package, which a load replaces, would otherwise keep every former content
/// alive.
template <class Face, class Cible, bool bSeulDernier = false>
class CFacesPretees {
public:
    template <class Fabrique>
    Face* pFace(Cible* cible, Fabrique fabrique) {
        if (!cible) return nullptr;
        const std::lock_guard garde(m_section);
        std::erase_if(m_faces, [](const auto& entree) { return !bTenuAilleurs(*entree.first); });
        for (const auto& [propre, face] : m_faces)
            if (propre == cible) return face.get();
        Ref<Face> face = fabrique(cible);
        if constexpr (bSeulDernier) m_faces.clear();
        return m_faces.emplace_back(cible, std::move(face)).second.get();
    }

private:
    std::mutex m_section;
    std::vector<std::pair<Cible*, Ref<Face>>> m_faces;
};

/// Makes the face of an object that a document lends.
template <class Face>
constexpr auto kGarde = [](auto* cible) { return Cree<Face>(cible); };

#define ZO_MOTEUR(...) ZO_GARDE(*m_cible, IMoteurMiseEnPage, __VA_ARGS__)
class CMoteurGarde final : public TGarde<IMoteurMiseEnPage> {
public:
    using TGarde::TGarde;

    ZO_MOTEUR(void, vMetEnPageTout, (), ())
    ZO_MOTEUR(void, vDessine, (IContexteDessin & contexte, EModeParcours mode), (contexte, mode))
    ZO_MOTEUR(bool, vGetMarquesVisibles, (), (), const)
    ZO_MOTEUR(void, vSetMarquesVisibles, (bool bVisibles), (bVisibles))
    ZO_MOTEUR(void, vMetEnPageToutEtAttend, (), ())
    ZO_MOTEUR(void, vSetCouleurSelection, (uint32_t couleur), (couleur))
    ZO_MOTEUR(uint32_t, vGetCouleurSelection, (), (), const)
    ZO_MOTEUR(void, vRafraichitToutSurimpression, (), ())
    ZO_MOTEUR(void, vExecuteTravail, (uint32_t position, ITache& travail), (position, travail))
    ZO_MOTEUR(void, vGetPlageEntrePositions, (int32_t premiere, int32_t derniere), (premiere, derniere))
    ZO_MOTEUR(void, vSetModeVue, (EModeVue mode), (mode))
    ZO_MOTEUR(EModeVue, vGetModeVue, (), (), const)
    ZO_MOTEUR(void, vSetTailleVue, (uint32_t largeur, uint32_t hauteur), (largeur, hauteur))
    ZO_MOTEUR(void, vAttendFinTravaux, (), ())
    ZO_MOTEUR(bool, vGetSignetsVisibles, (), (), const)
    ZO_MOTEUR(void, vSetSignetsVisibles, (bool bVisibles), (bVisibles))
    ZO_MOTEUR(Ref<IResultatTestPosition>, vCreeTravailTestPosition, (int32_t page, CPointF point, uint32_t drapeaux),
              (page, point, drapeaux))
    ZO_MOTEUR(uint32_t, vGetCouleurMarques, (), (), const)
    ZO_MOTEUR(void, vSetCouleurMarques, (uint32_t couleur), (couleur))
    ZO_MOTEUR(void, vSetDrapeauCurseur, (bool bVisible), (bVisible))
    ZO_MOTEUR(void, vDessinePage, (IContexteDessin & contexte, int32_t page), (contexte, page))
    ZO_MOTEUR(void, vClignote, (int32_t tic), (tic))
};

#define ZO_POIGNEE(...) ZO_GARDE(*m_cible, IPoigneeObjetFlottant, __VA_ARGS__)
class CPoigneeObjetGarde final : public TGarde<IPoigneeObjetFlottant> {
public:
    using TGarde::TGarde;

    ZO_POIGNEE(EEtatObjet, nGetEtat, (), (), const)
    ZO_POIGNEE(void, Redimensionne, (int32_t x, int32_t y, int32_t largeur, int32_t hauteur), (x, y, largeur, hauteur))
    ZO_POIGNEE(void, DeplaceAncre, (uint32_t position), (position))
    ZO_POIGNEE(void, FigeModification, (), ())
    ZO_POIGNEE(EStatutEditionImage, EditeImage, (void* fenetre, const CXRect& rectangle, CXError* erreur),
               (fenetre, rectangle, erreur))
    ZO_POIGNEE(uint32_t, nGetHabillage, (), (), const)
    ZO_POIGNEE(void, SetHabillage, (uint32_t mode), (mode))
    ZO_POIGNEE(void, Supprime, (), ())
    ZO_POIGNEE(void, ChangeOrdre, (EChangementOrdre changement), (changement))
};

#define ZO_BORDURE(...) ZO_GARDE(*m_cible, IPoigneeBordureTableau, __VA_ARGS__)
class CPoigneeBordureGarde final : public TGarde<IPoigneeBordureTableau> {
public:
    using TGarde::TGarde;

    ZO_BORDURE(void, Deplace, (int32_t a, int32_t b, int32_t deltaColonne, int32_t deltaLigne),
               (a, b, deltaColonne, deltaLigne))
    ZO_BORDURE(void, Termine, (), ())
};

#define ZO_TABLEAU(...) ZO_GARDE(*m_cible, IOperationsTableau, __VA_ARGS__)
class COperationsTableauGarde final : public TGarde<IOperationsTableau> {
public:
    using TGarde::TGarde;

    ZO_TABLEAU(bool, SupprimeLigne, (), ())
    ZO_TABLEAU(bool, InsereLigneAvant, (), ())
    ZO_TABLEAU(bool, InsereLigneApres, (), ())
    ZO_TABLEAU(bool, SupprimeColonne, (), ())
    ZO_TABLEAU(bool, InsereColonneAvant, (), ())
    ZO_TABLEAU(bool, InsereColonneApres, (), ())
    ZO_TABLEAU(bool, SupprimeTableau, (), ())
};

/// A handle that an operation answers, guarded in turn; nothing for nothing.
template <class Face, class Cible>
Ref<Cible> pclGardeReponse(Ref<Cible> reponse) {
    if (!reponse) return nullptr;
    return Cree<Face>(reponse.get());
}

#define ZO_PLAGE(...) ZO_GARDE(*m_cible, IPlageDocument, __VA_ARGS__)
/// A range that the host marks asks for its marks to be drawn again, which may want memory.
class CPlageGardee final : public TGarde<IPlageDocument, CPlageDocument> {
public:
    /// Every range that the library answers is one of its own.
    explicit CPlageGardee(IPlageDocument* plage) : TGarde(static_cast<CPlageDocument*>(plage)) {}

    ZO_PLAGE(uint32_t, nGetDebut, (), (), const)
    ZO_PLAGE(uint32_t, nGetLongueur, (), (), const)
    ZO_PLAGE(uint32_t, nGetFin, (), (), const)
    ZO_PLAGE(IDocument*, piGetHistoire, (), (), const)
    ZO_PLAGE(void, SetMarque, (const STMarquePlage& marque), (marque))
    ZO_PLAGE(void, NotifieHistoire, (), ())
};

#define ZO_TEXTE(...) ZO_GARDE(*m_cible, ITexteRiche, __VA_ARGS__)
/// The handles that it answers, of a floating object or a table, are guarded too.
class CTexteRicheGarde final : public TGarde<ITexteRiche> {
public:
    using TGarde::TGarde;

    ZO_TEXTE(void, RemplaceTexte, (std::u16string_view texte, int32_t debut, int32_t longueur, uint32_t drapeaux),
             (texte, debut, longueur, drapeaux))
    ZO_TEXTE(void, InsereParagraphe, (uint32_t position), (position))
    ZO_TEXTE(uint32_t, nGetNbAnnulations, (), (), const)
    ZO_TEXTE(void, Annule, (), ())
    ZO_TEXTE(uint32_t, nGetNbRetablissements, (), (), const)
    ZO_TEXTE(void, Refait, (), ())
    ZO_TEXTE(CXString, sGetTexteBrut, (uint32_t debut, uint32_t longueur), (debut, longueur))
    Ref<IPoigneeObjetFlottant> pclGetPoigneeObjet(uint32_t position) override {
        return SansException(
            [&] { return pclGardeReponse<CPoigneeObjetGarde>(m_cible->pclGetPoigneeObjet(position)); });
    }
    ZO_TEXTE(void, MetAJourChamps, (uint32_t debut, uint32_t longueur), (debut, longueur))
    ZO_TEXTE(void, DebutGroupe, (), ())
    ZO_TEXTE(void, FinGroupe, (), ())
    ZO_TEXTE(void, EffaceArriere, (int32_t nombre), (nombre))
    ZO_TEXTE(void, Tabulation, (int32_t nombre), (nombre))
    ZO_TEXTE(void, SaisitTexte, (std::u16string_view texte), (texte))
    ZO_TEXTE(void, FigeSaisie, (), ())
    Ref<IPoigneeBordureTableau> pclGetPoigneeColonne(uint32_t position, uint64_t mode) override {
        return SansException(
            [&] { return pclGardeReponse<CPoigneeBordureGarde>(m_cible->pclGetPoigneeColonne(position, mode)); });
    }
    ZO_TEXTE(void, InsereImage, (IImagePNT & image, int32_t position), (image, position))
    void InsereContenu(IPaquetDocx& source, int32_t position, bool bDecaleImage) override {
        SansException([&] { m_cible->InsereContenu(source, position, bDecaleImage); });
    }
    using ITexteRiche::InsereContenu;
    ZO_TEXTE(void, EffaceAvant, (int32_t nombre), (nombre))
    Ref<IOperationsTableau> pclGetOperationsTableau(uint32_t position) override {
        return SansException(
            [&] { return pclGardeReponse<COperationsTableauGarde>(m_cible->pclGetOperationsTableau(position)); });
    }
    ZO_TEXTE(uint32_t, nRemplaceTout, (std::u16string_view ancien, std::u16string_view nouveau), (ancien, nouveau))
    ZO_TEXTE(void, Detache, (), ())
};

#define ZO_CURSEUR(...) ZO_GARDE(m_curseur, ICurseurSelection, __VA_ARGS__)
/// The caret of a guarded selection, which lives as long as that selection.
class CCurseurGarde final : public ICurseurSelection {
public:
    explicit CCurseurGarde(ICurseurSelection& curseur) : m_curseur(curseur) {}

    ZO_CURSEUR(uint32_t, nGetDebut, (), (), const)
    ZO_CURSEUR(void, DeplaceCaracteres, (int32_t nombre), (nombre))
    ZO_CURSEUR(void, DeplaceLignes, (int32_t nombre), (nombre))
    ZO_CURSEUR(void, DeplaceUnite, (EUniteCurseur unite), (unite))
    ZO_CURSEUR(int32_t, nGetEtendue, (), (), const)
    ZO_CURSEUR(void, EtendCaracteres, (int32_t nombre), (nombre))
    ZO_CURSEUR(void, EtendLignes, (int32_t nombre), (nombre))
    ZO_CURSEUR(void, EtendUnite, (EUniteCurseur unite), (unite))
    ZO_CURSEUR(void, Replie, (), ())
    Ref<IPlageDocument> pclGetPlage() override {
        return SansException([&] { return pclGardeReponse<CPlageGardee>(m_curseur.pclGetPlage()); });
    }
    ZO_CURSEUR(uint32_t, nGetDebutMot, (), ())

private:
    ICurseurSelection& m_curseur;
};

#define ZO_SUIVI(...) ZO_GARDE(*m_cible, ISuiviSelection, __VA_ARGS__)
class CSuiviGarde final : public TGarde<ISuiviSelection, CSuiviSelection> {
public:
    using TGarde::TGarde;

    ZO_SUIVI(void, Place, (uint32_t position, EModeSelection mode), (position, mode))
    ZO_SUIVI(Ref<IRestauration>, NotifieModification, (const CModificationTexte& avis), (avis))
    ZO_SUIVI(void, EtendA, (uint32_t position), (position))
    ZO_SUIVI(void, SetPlage, (uint32_t debut, int32_t etendue), (debut, etendue))
    ICurseurSelection& Curseur() override { return m_curseur; }

private:
    CCurseurGarde m_curseur{m_cible->Curseur()};
};

using CFacesSuivis = CFacesPretees<CSuiviGarde, CSuiviSelection>;

/// Hands a listener of the host the face of the selection that has changed. When that face cannot be made, the
/// listener is not told, and the host is told of the shortage instead.
class CEcouteurSelectionGarde final : public CObjetRefCompte<IEcouteurDocument<ISuiviSelection&>> {
public:
    CEcouteurSelectionGarde(IEcouteurDocument<ISuiviSelection&>& ecouteur, std::shared_ptr<CFacesSuivis> faces)
        : m_ecouteur(&ecouteur), m_faces(std::move(faces)) {}

    void vNotifie(ISuiviSelection& suivi) override {
        ISuiviSelection* face =
            SansException([&] { return m_faces->pFace(static_cast<CSuiviSelection*>(&suivi), kGarde<CSuiviGarde>); });
        if (face) m_ecouteur->vNotifie(*face);
    }

private:
    const Ref<IEcouteurDocument<ISuiviSelection&>> m_ecouteur;
    const std::shared_ptr<CFacesSuivis> m_faces;
};

/// The document whose package the host was lent, for as long as that package is its own: one that the host kept after
/// the document took another content is the document's no longer, and what the host does in it is not the document's.
/// The package does not keep the document alive: the host may let the document go on another thread.
struct STPaquetDe {
    /// Only under the lock that the package takes of its document, which the document can neither let the package go
    /// nor end without. A package that it has let go, for which no lock was taken, stays free.
    CDocument* pSien() const {
        if (!paquet->pclGetVerrousDocument()) return nullptr;
        CDocument* sien = document.get();
        if (!sien) return nullptr;
        const CVerrouLectureDocument verrou(sien);
        return sien->pclGetPaquet() == paquet ? sien : nullptr;
    }

    Poignee<CDocument> document;
    const CPaquetDocx* paquet;
};

#define ZO_DOCUMENT(...) ZO_GARDE(*m_cible, IModeleDocument, __VA_ARGS__)
class CDocumentGarde final : public TGarde<IModeleDocument, CDocument> {
public:
    using TGarde::TGarde;

    IPaquetDocx* pclGetPaquet() override {
        return SansException([&] {
            // A load on another thread puts another package in place, and lets go of this one, which its face holds.
            const CVerrouLectureDocument verrou(m_cible.get());
            return m_paquet.pFace(m_cible->pclGetPaquet(), [&](CPaquetDocx* paquet) {
                const STPaquetDe document{Poignee<CDocument>(m_cible.get()), paquet};
                // What the host changes in the package itself, no step records: the steps that were noted against
                // what it held may no longer fit it, and are dropped. A property, which no step holds, leaves them,
                // but the document is no longer the one in its file. Those who follow the history hear of it once the
                // lock is let go, as after a step, so that they may read the document from any thread; the document,
                // which may end as soon as the lock is let go, is held until they have heard.
                auto apresEcriture = [document](bool bContenu) -> std::function<void()> {
                    CDocument* sien = document.pSien();
                    if (!sien) return nullptr;
                    if (bContenu) {
                        if (!sien->Annulation().OublieHistorique(false)) return nullptr;
                    } else {
                        sien->Annulation().MarqueModifie(false);
                    }
                    // The reference is taken here and adopted where it is told, which the guard does once: a closure
                    // that held a `Ref` would take memory, which may have run out.
                    if (!sien->bAjouteSiVivant()) return nullptr;
                    return [sien] { Ref<CDocument>::Adopte(sien)->Annulation().NotifieEtat(); };
                };
                // A reset or a load replaces the content in place, which the stories and the selection must let go
                // of first, as the document's own load does. The document checks that the package is still its own
                // in the same step: a load of its own on another thread meanwhile would have it drop the history and
                // the selection of the content that it took, for a change in a package that it no longer holds.
                // While the content's lock is held, the document cannot end either; one that has begun to, which
                // holds no reference, lets the package go once this is over.
                auto remplace = [document](const std::function<void()>& change) {
                    const TVerrouPaquet<CVerrouEcriture, &STVerrousDocument::contenu> contenu(*document.paquet);
                    CDocument* sien = contenu.bTenu() ? document.document.get() : nullptr;
                    const Ref<CDocument> tenu =
                        sien && sien->bAjouteSiVivant() ? Ref<CDocument>::Adopte(sien) : nullptr;
                    if (tenu && tenu->bRemplaceContenu(*document.paquet, change)) return;
                    const TVerrouPaquet<CVerrouEcriture> verrou(*document.paquet);
                    change();
                };
                return pclGardePaquet(Ref(paquet), std::move(apresEcriture), std::move(remplace));
            });
        });
    }
    IMoteurMiseEnPage* pclGetMoteurMiseEnPage() override {
        return SansException([&] { return m_moteur.pFace(m_cible->pclGetMoteurMiseEnPage(), kGarde<CMoteurGarde>); });
    }
    // A load on another thread lets go of the story that was active, and of its holder, under the write lock: the
    // face, which holds what it is made for, is made first.
    ISuiviSelection* pclGetSuiviSelectionActive() override {
        return SansException([&] {
            const CVerrouLectureDocument verrou(m_cible.get());
            return m_suivis->pFace(m_cible->pclGetSuiviSelectionActive(), kGarde<CSuiviGarde>);
        });
    }
    ITexteRiche* piGetTexteRicheActif() override {
        return SansException([&] {
            const CVerrouLectureDocument verrou(m_cible.get());
            return m_textes.pFace(m_cible->piGetTexteRicheActif(), kGarde<CTexteRicheGarde>);
        });
    }
    Ref<IModeleDocument> pclClone() override {
        return SansException([&] {
            Ref<IModeleDocument> copie = m_cible->pclClone();
            return copie ? pclGardeDocument(Ref(static_cast<CDocument*>(copie.get()))) : nullptr;
        });
    }
    // The holder of the body, which the library takes back as its own.
    IDocument* piGetIDocument() override { return m_cible->piGetIDocument(); }

    ZO_DOCUMENT(void, DiffuseArgument, (void* argument), (argument))
    ZO_DOCUMENT(JetonAbonnement, AjouteEcouteur, (IEcouteurDocument<const STZoneRedessin*> * ecouteur), (ecouteur))
    ZO_DOCUMENT(JetonAbonnement, AjouteEcouteurInvocation, (IEcouteurDocument<> * ecouteur), (ecouteur))
    /// The listener is handed the guarded face of the selection.
    JetonAbonnement AjouteEcouteurPremiereListe(IEcouteurDocument<ISuiviSelection&>* ecouteur) override {
        return SansException([&]() -> JetonAbonnement {
            if (!ecouteur) return nullptr;
            return m_cible->AjouteEcouteurPremiereListe(Cree<CEcouteurSelectionGarde>(*ecouteur, m_suivis).get());
        });
    }
    ZO_DOCUMENT(void, Reinitialise, (), ())
    ZO_DOCUMENT(CXString, sGetNomFichier, (), ())
    ZO_DOCUMENT(void, LotModifications, (ELot lot), (lot))
    ZO_DOCUMENT(bool, bEnregistreFichier, (CXError & erreur, std::u16string_view chemin), (erreur, chemin))
    ZO_DOCUMENT(uint32_t, nGetEtatModification, (), (), const)
    ZO_DOCUMENT(JetonAbonnement, AjouteEcouteurAnnulation, (IEcouteurDocument<> * ecouteur), (ecouteur))
    ZO_DOCUMENT(CXString, sGetTexteBrut, (), ())
    ZO_DOCUMENT(std::vector<uint32_t>, nRecherche, (std::u16string_view motif, uint32_t drapeaux, bool bMotsEntiers),
                (motif, drapeaux, bMotsEntiers))
    ZO_DOCUMENT(JetonAbonnement, AjouteEcouteurListe7, (IEcouteurDocument<> * ecouteur), (ecouteur))
    ZO_DOCUMENT(void, ActiveCorrection, (bool bActive), (bActive))
    ZO_DOCUMENT(std::optional<STMotDocument>, nMotA, (uint32_t position), (position))
    ZO_DOCUMENT(bool, bCorrectionActive, (), (), const)
    ZO_DOCUMENT(EGenreHistoire, nGetGenreHistoireActive, (), (), const)
    ZO_DOCUMENT(bool, bEstHistoireActive, (EGenreHistoire genre, uint32_t position, int32_t page),
                (genre, position, page), const)
    ZO_DOCUMENT(bool, bHistoireActiveHorsCorps, (), (), const)
    ZO_DOCUMENT(Ref<IElementVM>, pclGetFragmentSelection, (), ())
    ZO_DOCUMENT(Ref<ICollectionSections>, pclGetSectionsSelection, (), ())
    ZO_DOCUMENT(JetonAbonnement, AjouteEcouteurHistoireActive,
                (IEcouteurDocument<const STEvenementHistoireActive&> * ecouteur), (ecouteur))
    ZO_DOCUMENT(Ref<IObjetRefCompte>, pclGetResumeMiseEnForme, (), ())
    ZO_DOCUMENT(Ref<IObjetRefCompte>, pclGetResumeParagraphe, (), ())
    ZO_DOCUMENT(ECategorieHistoire, GetCategorieHistoireActive, (ECategorieHistoire & sousGenre, uint64_t& element),
                (sousGenre, element), const)
    ZO_DOCUMENT(bool, bAllerASignet, (std::u16string_view nom), (nom))
    /// Of the range itself behind its face; empty for a range that is none of the library's.
    CXString sGetTexteBrutPlage(IPlageDocument& plage) override {
        CPlageDocument* propre = pPlagePropre(&plage);
        return propre ? SansException([&] { return m_cible->sGetTexteBrutPlage(*propre); }) : CXString();
    }
    ZO_DOCUMENT(CXStringA, sGetTexteHTML, (), ())
    ZO_DOCUMENT(STHistoireActive, GetHistoireActive, (STPlageOrdonnee & selection, bool bOrdreAncre),
                (selection, bOrdreAncre))
    ZO_DOCUMENT(bool, ChangeHistoireActive, (const STHistoireActive& cible, uint32_t drapeau), (cible, drapeau))
    ZO_DOCUMENT(bool, bAContenu, (), ())
    ZO_DOCUMENT(void, SetEtatModification, (uint32_t etat), (etat))
    ZO_DOCUMENT(JetonAbonnement, AjouteEcouteurAbandon, (IEcouteurDocument<> * ecouteur), (ecouteur))
    ZO_DOCUMENT(JetonAbonnement, AjouteEcouteurRafraichissement, (IEcouteurDocument<> * ecouteur), (ecouteur))
    ZO_DOCUMENT(bool, bCharge,
                (IFournisseurFichiers * fournisseur, const CValeurVM& source, std::u16string_view motDePasse,
                 EModeOuverture mode, uint32_t drapeaux, CXError& erreur),
                (fournisseur, source, motDePasse, mode, drapeaux, erreur))
    ZO_DOCUMENT(CXStringA, sGetTexteHTMLImages, (), ())
    Ref<IPlageDocument> pclCreePlage(uint32_t debut, uint32_t longueur) override {
        return SansException([&] { return pclGardeReponse<CPlageGardee>(m_cible->pclCreePlage(debut, longueur)); });
    }
    ZO_DOCUMENT(void, AllerAHistoire, (ECategorieHistoire categorie), (categorie))
    ZO_DOCUMENT(void, SetMotDePasse, (std::u16string_view motDePasse), (motDePasse))

private:
    CFacesPretees<IPaquetDocx, CPaquetDocx, true> m_paquet;
    CFacesPretees<CMoteurGarde, IMoteurMiseEnPage> m_moteur;
    /// Shared with the listeners of the selection.
    std::shared_ptr<CFacesSuivis> m_suivis = std::make_shared<CFacesSuivis>();
    CFacesPretees<CTexteRicheGarde, ITexteRiche> m_textes;
};

#undef ZO_DOCUMENT
#undef ZO_SUIVI
#undef ZO_CURSEUR
#undef ZO_TEXTE
#undef ZO_PLAGE
#undef ZO_TABLEAU
#undef ZO_BORDURE
#undef ZO_POIGNEE
#undef ZO_MOTEUR

}  // namespace

Ref<IModeleDocument> pclGardeDocument(Ref<CDocument> document) {
    if (!document) return nullptr;
    return Cree<CDocumentGarde>(document.get());
}

CDocument* pDocumentPropre(IObjetRefCompte* document) {
    return pObjetPropre<CDocumentGarde>(document);
}

CPlageDocument* pPlagePropre(IPlageDocument* plage) {
    return pObjetPropre<CPlageGardee>(plage);
}

}  // namespace zo
