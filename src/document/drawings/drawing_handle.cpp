// document/drawings/drawing_handle.cpp: the gestures on a picture or a text box.
#include "document/drawings/drawing_handle.h"

#include "document/document.h"
#include "document/drawings/drawing_commands.h"
#include "document/drawings/shape_values.h"
#include "document/locks.h"
#include "document/notifications.h"
#include "document/rich_text_interface.h"
#include "document/undo/undo_manager.h"
#include "graphics/painting/painter_access.h"
#include "module/components.h"
#include "ooxml/drawingml/objects/picture_source.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/path.h"

namespace zo {
namespace {

constexpr int32_t kTailleMin = 2500;

int32_t nSomme(int32_t valeur, int64_t ajout, int32_t minimum = INT32_MIN) {
    return static_cast<int32_t>(std::clamp<int64_t>(valeur + ajout, minimum, INT32_MAX));
}

/// A size that the gesture leaves alone stays as it is: a move of a line, which has no height, would make it slant.
int32_t nTaille(int32_t valeur, int32_t ajout) {
    return ajout == 0 ? valeur : nSomme(valeur, ajout, kTailleMin);
}

/// An offset that the gesture takes past what the file holds stops there, as a size stops at its floor: the record
/// would be refused that offset, and be a step that moves nothing.
int32_t nDecalage(int32_t valeur, int32_t ajout) {
    return ajout == 0 ? valeur : std::clamp(nSomme(valeur, ajout), -kMicronsEmu32Max, kMicronsEmu32Max);
}

/// Where the pages show the object, as offsets; nothing when they do not show it.
std::optional<CXPoint> DecalageAffiche(const CProprietesObjetFlottant& objet) {
    IDocument* histoire = objet.piGetDocument();
    const CDocument* document = histoire ? histoire->pclGetDocument() : nullptr;
    IPagesDocument* pages = document ? document->piGetPages() : nullptr;
    return pages ? pages->DecalageAffiche(*histoire, objet.nGetPosition()) : std::nullopt;
}

/// The parameter is the bits of a pixel, the quality, or the colours of the palette.
STOptionsEncodage OptionsPour(EGenreImageEditee genre) {
    switch (genre) {
        case EGenreImageEditee::Bitmap: return {.format = EFormatImage::Bmp, .parametreFormat = 24};
        case EGenreImageEditee::Photo: return {.format = EFormatImage::Jpeg, .parametreFormat = 100};
        case EGenreImageEditee::Palette: return {.parametreFormat = 256};
    }
    return {};
}

}  // namespace

CValeurVM CPoigneeObjetFlottant::Lit(EProprieteObjet propriete) const {
    const CVerrouLectureDocument verrou(m_plage->piGetHistoire());
    return CProprietesObjetFlottant(*m_plage).GetPropriete(propriete);
}

template <class Modifie>
void CPoigneeObjetFlottant::Ecrit(Modifie modifie) const {
    const CVerrouEcritureDocument verrou(m_plage->piGetHistoire());
    if (const CProprietesObjetFlottant objet(*m_plage); objet.piGetObjet()) modifie(objet);
}

uint32_t CPoigneeObjetFlottant::nGetHabillage() const {
    const CValeurVM mode = Lit(EProprieteObjet::Habillage);
    return mode.bEstVide() ? kSansHabillage : mode.nEnNaturel();
}

EEtatObjet CPoigneeObjetFlottant::nGetEtat() const {
    const uint32_t mode = nGetHabillage();
    if (mode == kSansHabillage) return EEtatObjet::Aucun;
    return static_cast<EModeHabillage>(mode) == EModeHabillage::EnLigne ? EEtatObjet::EnLigne : EEtatObjet::Flottant;
}

void CPoigneeObjetFlottant::SetHabillage(uint32_t mode) {
    Ecrit([&](const CProprietesObjetFlottant& objet) {
        objet.SetEntier(EProprieteObjet::Habillage, static_cast<int32_t>(mode));
    });
}

void CPoigneeObjetFlottant::Redimensionne(int32_t x, int32_t y, int32_t largeur, int32_t hauteur) {
    Ecrit([&](const CProprietesObjetFlottant& proprietes) {
        IObjetDessin& objet = *proprietes.piGetObjet();
        const bool bEnLigne = objet.nGetModeHabillage() == EModeHabillage::EnLigne;
        const STCadreObjet ajout = bEnLigne
                                       ? STCadreObjet{0, 0, nSomme(largeur, -int64_t{x}), nSomme(hauteur, -int64_t{y})}
                                       : STCadreObjet{x, y, largeur, hauteur};
        if (ajout == STCadreObjet()) return;
        STCadreObjet cadre = CadreDe(objet);
        // An aligned object reads an offset of 0 and shows where its alignment puts it: the drag moves it from there,
        // where the pages show it, and leaves it aligned on an axis that it does not move it on.
        const STAxesPlaces places{
            .bH = ajout.decalageH != 0 && !bDecalageEnVigueur(objet, EProprieteObjet::DecalageH),
            .bV = ajout.decalageV != 0 && !bDecalageEnVigueur(objet, EProprieteObjet::DecalageV),
        };
        if (places.bH || places.bV) {
            if (const std::optional<CXPoint> affiche = DecalageAffiche(proprietes)) {
                if (places.bH) cadre.decalageH = affiche->x;
                if (places.bV) cadre.decalageV = affiche->y;
            }
        }
        bEnregistre<CModifCadreObjetFlottant>(
            *proprietes.piGetDocument(), objet,
            STCadreObjet{nDecalage(cadre.decalageH, ajout.decalageH), nDecalage(cadre.decalageV, ajout.decalageV),
                         nTaille(cadre.largeur, ajout.largeur), nTaille(cadre.hauteur, ajout.hauteur)},
            places);
    });
}

void CPoigneeObjetFlottant::DeplaceAncre(uint32_t position) {
    Ecrit([&](const CProprietesObjetFlottant& objet) {
        bEnregistre<CCommandeDeplaceAncre>(*objet.piGetDocument(), *objet.piGetObjet(), position, m_plage);
    });
}

void CPoigneeObjetFlottant::FigeModification() {
    if (CGestionnaireAnnulation* gestionnaire = pclGestionnaireDe(m_plage->piGetHistoire()))
        gestionnaire->FigeDerniereAction();
}

void CPoigneeObjetFlottant::Supprime() {
    Ecrit([](const CProprietesObjetFlottant& objet) {
        if (ITexteRiche* texte = objet.piGetDocument()->piGetTexteRiche())
            texte->RemplaceTexte(u"", static_cast<int32_t>(objet.nGetPosition()), 1, 0);
    });
}

void CPoigneeObjetFlottant::ChangeOrdre(EChangementOrdre changement) {
    Ecrit([&](const CProprietesObjetFlottant& objet) { zo::ChangeOrdre(objet, changement); });
}

EStatutEditionImage CPoigneeObjetFlottant::EditeImage(void* fenetre, const CXRect& rectangle, CXError* erreur) {
    using enum EStatutEditionImage;
    const Ref<IEditeurImage> editeur = piComposant<IEditeurImage>();
    const Ref<IImagePNT> image = editeur ? ChargeImageDessin(Lit(EProprieteObjet::Image)) : nullptr;
    if (!image) return Abandon;

    EGenreImageEditee genre{};
    CXString fichier;
    const EStatutEditionImage statut = editeur->veEdite(*image, fenetre, rectangle, genre, fichier, erreur);
    if (statut != Succes) return statut;
    if (fichier.Vue().empty()) return bIncorpore(*image, genre, erreur) ? Succes : Echec;
    if (!bOperationImage([&](CXError* cause) { return image->vbChargeFichier(fichier, cause); }, erreur)) return Echec;
    // A picture that stands for that file shows the edit once it reads the file again. Any other, an embedded one or
    // one of another file, would go on showing what it was, and the edit would be lost: it takes in what the file
    // holds, its own bytes in their own format, which an encoding again would lose (the transparency of a PNG saved
    // as a photo). Only a format that a document does not hold is encoded as the editor's kind of picture asks.
    const CValeurVM actuelle = Lit(EProprieteObjet::Image);
    const std::optional<std::u16string_view> lie = bEstImageEnMemoire(actuelle) ? std::nullopt : actuelle.VueTexte();
    if (lie && bCheminsEgaux(*lie, fichier.Vue())) {
        SignaleImageModifiee();
        return Succes;
    }
    CXBuffer octets;
    if (!bLitFichierEntier(octets, fichier.Vue()) ||
        ChargeImageBlip(CValeurVM::BufferPartage(octets)).extension.empty())
        return bIncorpore(*image, genre, erreur) ? Succes : Echec;
    return bEcritImage(octets, erreur) ? Succes : Echec;
}

bool CPoigneeObjetFlottant::bIncorpore(const IImagePNT& image, EGenreImageEditee genre, CXError* erreur) const {
    CXBuffer octets;
    if (!bOperationImage([&](CXError* cause) { return image.vbEncode(OptionsPour(genre), octets, cause); }, erreur))
        return false;
    return bEcritImage(octets, erreur);
}

bool CPoigneeObjetFlottant::bEcritImage(const CXBuffer& octets, CXError* erreur) const {
    // A picture that is the one shown already is no change. One that the history refuses, as it does while a step is
    // under way, is an edit lost: the editor's success is a failure, with the refusal.
    bool bRefuse = false;
    Ecrit([&](const CProprietesObjetFlottant& objet) {
        if (objet.SetPropriete(EProprieteObjet::Image, CValeurVM::BufferPartage(octets))) return;
        CXError refus;
        bRefuse = bSignaleRefus(objet.piGetDocument(), refus);
        if (bRefuse && erreur) *erreur = refus;
    });
    return !bRefuse;
}

/// The document is as it was, but what has been kept of its linked file is stale.
void CPoigneeObjetFlottant::SignaleImageModifiee() const {
    Ecrit([](const CProprietesObjetFlottant& objet) {
        IDocument* histoire = objet.piGetDocument();
        PublieHorsHistorique(*histoire, {{histoire, objet.nGetPosition(), 1, 0, ENatureModification::Image}});
    });
}

}  // namespace zo
