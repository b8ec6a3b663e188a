// document/html/pictures.cpp: loading or drawing a picture, and storing it in or beside the page.
#include "document/html/pictures.h"

#include "document/html/escaping.h"
#include "document/html/named_styles.h"
#include "document/layout/drawing/draw_command.h"
#include "document/layout/flow/drawing_boxes.h"
#include "document/layout/text/font_cache.h"
#include "graphics/painting/painter_access.h"
#include "graphics/painting/painting_visitor.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/drawingml/objects/picture_source.h"
#include "platform/file_system.h"
#include "platform/unicode.h"
#include "runtime/base64.h"
#include "runtime/errors/error.h"
#include "runtime/files/file_utils.h"
#include "runtime/rounding.h"
#include "runtime/text/format.h"

namespace zo {
namespace {

/// In pixels. A larger shape is drawn smaller, and the browser stretches it.
constexpr double kCoteMaxDessin = 2048;

uint32_t nPixels(int32_t microns) {
    return nArrondiNonSigne(std::max(microns, 0) * kPixelsParMicron);
}

std::string sClasse(const IObjetDessin& objet, bool bBlocStyle) {
    if (objet.nGetModeHabillage() == EModeHabillage::EnLigne) return "";
    switch (objet.nGetAlignementH()) {
        case EAlignementH::Droite: return sAttributClassePage(kClasseDroite, bBlocStyle);
        case EAlignementH::Centre: return sAttributClassePage(kClasseCentre, bBlocStyle);
        default: return sAttributClassePage(kClasseGauche, bBlocStyle);
    }
}

std::string sAdresseDe(std::u16string_view chemin) {
    std::string adresse = "file://";
    const std::u16string absolu = sCheminAbsolu(chemin);
    for (size_t i = 0; i < absolu.size();) {
        const size_t debut = i;
        // What the page cannot hold is written as its bytes, which name the same file.
        const bool bInterdit = bEstCaractereInterdit(cLitPointCode(absolu, i));
        for (const char c : sVersUTF8(std::u16string_view(absolu).substr(debut, i - debut))) {
            // A browser drops the tabs and line ends of an address, and trims its blanks.
            const auto octet = static_cast<uint8_t>(c);
            const bool bReserve = bInterdit || octet <= ' ' || octet == 0x7F ||
                                  std::string_view("\"#%&<>?").find(c) != std::string_view::npos;
            adresse += bReserve ? sFormate("%%%02X", uint32_t{octet}) : std::string(1, c == '\\' ? '/' : c);
        }
    }
    return adresse;
}

}  // namespace

CImagesHTML::CImagesHTML(CPaquetDocx& paquet, std::u16string dossier, CXError& erreur)
    : m_paquet(paquet), m_sDossier(std::move(dossier)), m_erreur(erreur) {}

CImagesHTML::~CImagesHTML() {
    // The pictures that were written wait beside their places; once they are gone, a folder made for them holds
    // nothing, and goes in its turn.
    m_ecrits.Abandonne();
}

bool CImagesHTML::bEcritImage(std::string& page, IObjetDessin& objet, bool bBlocStyle) {
    const std::u16string nom = sFormate(u"Image%u", ++m_nImages);
    // A picture that cannot be loaded is left out with no error: the painter reads no metafile, EMF or WMF.
    const auto image = pclGetObjetImage(objet);
    const std::string source = image ? sEnregistre(*image, nom) : "";
    if (source.empty()) return false;
    page += sFormate("<img%s width=%u height=%u id=\"%s\" src=\"", sClasse(objet, bBlocStyle),
                     nPixels(objet.nGetLargeur()), nPixels(objet.nGetHauteur()), nom);
    page += source + sFormate("\" alt=\"%s\">", nom);
    return true;
}

Ref<IImagePNT> CImagesHTML::pclGetObjetImage(IObjetDessin& objet) {
    const CDescriptionImage contenu(objet);
    if (contenu.canevas || contenu.groupe) return ConvertitElementEnImage(objet);
    if (!contenu.image.bEstVide()) return ChargeImageDessin(contenu.image);
    return contenu.formes.empty() ? nullptr : ConvertitElementEnImage(objet);
}

// The drawing is laid out by itself: the pages cannot be waited for under the read lock.
Ref<IImagePNT> CImagesHTML::ConvertitElementEnImage(IObjetDessin& objet) {
    if (!m_polices) {
        auto mesure = piCreePeintreMesure();
        if (!mesure) return nullptr;
        m_polices = std::make_unique<CCachePolices>(std::move(mesure));
    }
    CContexteFlux contexte(m_paquet, *m_polices, Cree<CRessourcesBoites>(), {});
    const auto boite = pclCreeBoiteDessin(contexte, objet, EModeHabillage::EnLigne, {}, 0, {});
    const CRectangle2D cadre = RectangleEnglobantEntier(boite->rectangle);
    const double echelle = kCoteMaxDessin / std::max<double>(std::max(cadre.largeur, cadre.hauteur), kCoteMaxDessin);
    const auto nCote = [&](int32_t pixels) { return std::max(nEntierBorne(std::round(pixels * echelle)), 1); };
    const auto surface = piCreePeripheriqueDessin({nCote(cadre.largeur), nCote(cadre.hauteur)},
                                                  EGenrePeripherique::Image, kPeripheriqueHorsEcran);
    if (!surface) return nullptr;
    const auto peintre = piCreePeintre(*surface);
    peintre->vComposeTransforme(CMatrice::Echelle(echelle, echelle));
    CVisiteurDessinPeintre dessin(peintre);
    CCommandeDessin commande(dessin);
    boite->vnAccepte(commande, EModeParcours::Dessin);
    return piGetImagePeripherique(*surface);
}

std::string CImagesHTML::sEnregistre(const IImagePNT& image, std::u16string_view nom) {
    CXBuffer png;
    // A picture that was loaded and cannot be written is a failure of the export, though the page goes on without it;
    // memory that runs out ends the export.
    if (!image.vbEncode({}, png, &m_erreur)) {
        if (m_erreur.eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
        m_erreur.AjouteTrace(u"##(HTML)-Image=<%s>##", nom);
        return {};
    }
    if (m_sDossier.empty()) return "data:image/png;base64," + EncodeBase64Lignes(png);
    if (m_fichiers.empty() && !m_dossier.bCree(m_sDossier, &m_erreur)) return {};
    const std::u16string chemin = sFormate(u"%s\\%s", m_sDossier, nom);
    m_fichiers.emplace_back(chemin, std::move(png));
    return sAdresseDe(chemin);
}

bool CImagesHTML::bEcritFichiers() {
    for (const auto& [chemin, png] : std::exchange(m_fichiers, {})) {
        if (!m_ecrits.bEcrit(png, chemin, &m_erreur)) return false;
    }
    return true;
}

bool CImagesHTML::bPlaceFichiers() {
    m_dossier.Garde();
    return m_ecrits.bPlace(&m_erreur);
}

}  // namespace zo
