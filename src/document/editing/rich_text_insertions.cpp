// document/editing/rich_text_insertions.cpp: inserting copies of elements, pictures and whole contents.
#include "document/document.h"
#include "document/editing/import/content_import.h"
#include "document/editing/node_commands.h"
#include "document/editing/rich_text.h"
#include "document/editing/steps/measure.h"
#include "document/visitors/copying/import_builder.h"
#include "document/visitors/range_visitor.h"
#include "graphics/images/image_holder.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/package/document_locks.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

int32_t nPixelsEnMicrons(int32_t pixels) {
    constexpr double kMicronsParPixel = 25400.0 / 96;
    return static_cast<int32_t>(std::clamp(pixels * kMicronsParPixel + 0.5, 0.0, double{INT32_MAX}));
}

bool bPeutApporterDesSignets(const DescriptionContenu& description) {
    const auto* dessin = std::get_if<STImageExistante>(&description);
    if (!dessin) return std::holds_alternative<STDescriptionSignet>(description);
    const CDescriptionImage contenu(dessin->objet);
    return !contenu.formes.empty() || contenu.canevas || contenu.groupe;
}

/// A package whose body is a span of a story; null on failure. The caller holds the story's lock.
Ref<IPaquetDocx> pclExtrait(const CRacineHistoire& racine, STEtendue etendue) {
    const IConteneurHistoire* histoire = racine.pclGetHistoire();
    const CPaquetDocx* paquet = histoire ? histoire->Blocs().pclGetPaquet() : nullptr;
    if (!paquet) return nullptr;
    CConstructeurImportDocx constructeur(racine, {&etendue, 1});
    CXError erreur;
    return paquet->pclClone(erreur, &constructeur);
}

}  // namespace

Ref<CPlageDocument> CTexteRiche::pclInsereElement(const CContenuDetache& element, int32_t position, uint32_t options) {
    if (!m_piHistoire) return nullptr;
    const CVerrouEcritureDocument verrou(m_piHistoire);
    const auto* texte = dynamic_cast<const CContenuTexte*>(&element);
    if (!texte) return pclInsereCopie(element.pclCopie(), position, options);
    OublieFormatCaractere();
    const uint32_t debut = nResoutPosition(position);
    // A step of its own, which neither joins what was typed before nor takes in what is typed after.
    const CPorteeGroupe groupe(m_piHistoire);
    const std::optional<STEtendue> insere = InsereTexteFormate(texte->texte, debut, options, texte->format);
    // An empty text has nothing to refuse.
    return insere || texte->texte.empty() ? pclPlage(insere, debut) : nullptr;
}

Ref<CPlageDocument> CTexteRiche::pclInsereImage(IImagePNT& image, int32_t position) {
    CImage porteur;
    porteur.SetSource(Ref(&image));
    if (!m_piHistoire || !porteur.bCharge(nullptr)) return nullptr;
    const Ref<CDescriptionObjetDessin> dessin = CDescriptionObjetDessin::pclCreeObjetDessinVide();
    if (!dessin) return nullptr;
    dessin->Objet().bSetImage(CValeurVM::BufferPartage(porteur.GetOctets()));
    dessin->Objet().SetHauteur(nPixelsEnMicrons(image.vnGetHauteur()));
    dessin->Objet().SetLargeur(nPixelsEnMicrons(image.vnGetLargeur()));
    const CVerrouEcritureDocument verrou(m_piHistoire);
    return pclInsereCopie(dessin, position, kEditionDansLesChamps);
}

Ref<CPlageDocument> CTexteRiche::pclInsereCopie(Ref<CContenuDetache> copie, int32_t position, uint32_t options) {
    OublieFormatCaractere();
    const uint32_t debut = nResoutPosition(position);
    const CPorteeGroupe groupe(m_piHistoire);
    const CMesureHistoire mesure(*m_piHistoire);
    const auto commande = Cree<CCommandeInsereElement>(*m_piHistoire, copie, debut, options);
    if (!bEnregistreAction(commande)) return nullptr;

    const DescriptionContenu description = copie->Decrit();
    if (std::holds_alternative<STDescriptionChamp>(description)) {
        // The new field alone: updating every field of the document would cost a walk of it for each insertion, and
        // change results that no one asked to change, such as dates.
        MetAJourChamps(commande->Insere().debut, commande->Insere().nLongueur());
    } else if (bPeutApporterDesSignets(description) && pclGestionnaire()) {
        IndexSignets().Perime();
    }
    return pclCreePlageDocument(m_piHistoire, commande->Insere().debut, mesure.nAjoutes());
}

void CTexteRiche::InsereContenu(IPaquetDocx& source, int32_t position, bool bDecaleImage) {
    pclInsereContenu(*source.pclGetObjetPaquet(), position, bDecaleImage);
}

Ref<CPlageDocument> CTexteRiche::pclInsereContenu(const CRacineHistoire& source, int32_t position, bool bDecaleImage) {
    if (!m_piHistoire) return nullptr;
    // The body of another document, which its own writers may change while it is walked, is copied under its read
    // lock first. None of this story's locks is held meanwhile: a writer there may be waiting to read this story.
    const CPaquetDocx* paquetSource = source.pclGetPaquet();
    const auto verrousSource = paquetSource ? paquetSource->pclGetVerrousDocument() : nullptr;
    if (verrousSource && &verrousSource->document != STVerrousHistoire(m_piHistoire).document) {
        Ref<IPaquetDocx> copie;
        {
            // The source's document may let it go, or end, on another thread meanwhile.
            const TVerrouPaquet<CVerrouLecture> lecture(*paquetSource);
            copie = pclExtrait(source, {0, source.nGetLongueur()});
        }
        return copie ? pclInsereContenu(*copie->pclGetObjetPaquet(), position, bDecaleImage) : nullptr;
    }

    const CVerrouEcritureDocument verrou(m_piHistoire);
    const IConteneurHistoire* blocs = source.pclGetHistoire();
    if (!blocs) return nullptr;
    if (blocs->Blocs().pclGetPaquet() == m_piHistoire->pclGetPaquet()) {
        // The source must not change while it is walked.
        const Ref<IPaquetDocx> copie = pclExtrait(source, {0, source.nGetLongueur()});
        return copie ? pclInsereContenu(*copie->pclGetObjetPaquet(), position, bDecaleImage) : nullptr;
    }
    return pclImporte([&](IVisiteurDocument& visiteur) { return source.nAccepteVisiteur(visiteur); }, position,
                      bDecaleImage);
}

Ref<CPlageDocument> CTexteRiche::pclInsereBloc(CElementOOXML& source, int32_t position) {
    const CVerrouEcritureDocument verrou(m_piHistoire);
    // The position may be in the source itself.
    const ElementPossede copie = source.pclClone(source.pclGetParent());
    FermePlagesCoupees(*copie, source);
    return pclImporte([&](IVisiteurDocument& visiteur) { return copie->vnVisiteModele2(visiteur); }, position, false);
}

Ref<CPlageDocument> CTexteRiche::pclInsereContenuPlage(const CPlageDocument& source, int32_t position) {
    const Ref<IPaquetDocx> copie = pclCopiePlage(source);
    return copie ? pclInsereContenu(*copie->pclGetObjetPaquet(), position) : nullptr;
}

Ref<IPaquetDocx> CTexteRiche::pclCopiePlage(const CPlageDocument& source) {
    const Ref<IDocument> origine = source.piGetDocument();
    if (!origine) return nullptr;
    const CVerrouLectureDocument verrou(*origine);
    const CRacineHistoire racine = origine->pclGetRacine();
    // A copy of half a pair would hold a half that stands for no character.
    return pclExtrait(racine, AvecPairesEntieres(racine, source.Etendue()));
}

Ref<IPaquetDocx> CTexteRiche::pclCopieHistoire(IDocument& source) {
    const CVerrouLectureDocument verrou(source);
    const CRacineHistoire racine = source.pclGetRacine();
    return pclExtrait(racine, {0, racine.nGetLongueur()});
}

Ref<CPlageDocument> CTexteRiche::pclImporte(const SourceContenu& source, int32_t position, bool bDecaleImage) {
    if (!pclGestionnaire()) return nullptr;
    OublieFormatCaractere();
    IndexSignets().Perime();
    const auto insere = ImporteContenu(*m_piHistoire, source, nResoutPosition(position), bDecaleImage);
    return insere ? pclCreePlageDocument(m_piHistoire, *insere) : nullptr;
}

}  // namespace zo
