// document/html/pictures.h: a document's drawings as the img elements of a page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "abi/painting/image.h"
#include "runtime/files/file_utils.h"

namespace zo {

class CCachePolices;
class CPaquetDocx;
class CValeurVM;
class IObjetDessin;

class CImagesHTML {
public:
    /// Without a folder, the pictures are PNG data inside the page.
    CImagesHTML(CPaquetDocx& paquet, std::u16string dossier, CXError& erreur);
    ~CImagesHTML();

    /// Appends nothing for a drawing that gives no picture, and then answers false. A floating one takes the page's
    /// class for its alignment when `bBlocStyle` says that the page's style element defines it, else its declarations.
    bool bEcritImage(std::string& page, IObjetDessin& objet, bool bBlocStyle);
    /// Writes the picture files that the page names beside their places, each whole. They take their names at
    /// `bPlaceFichiers`, once the page is saved, so that a page or a picture that cannot be saved leaves the previous
    /// page whole, its pictures with it; a folder made for them is then removed again.
    bool bEcritFichiers();
    bool bPlaceFichiers();

private:
    Ref<IImagePNT> pclGetObjetImage(IObjetDessin& objet);
    /// Draws a shape with its text, a group or a canvas.
    Ref<IImagePNT> ConvertitElementEnImage(IObjetDessin& objet);
    /// What "src" is to hold; empty on failure.
    std::string sEnregistre(const IImagePNT& image, std::u16string_view nom);

    CPaquetDocx& m_paquet;
    const std::u16string m_sDossier;
    CXError& m_erreur;
    uint32_t m_nImages = 0;
    std::unique_ptr<CCachePolices> m_polices;                     ///< Made for the first shape.
    std::vector<std::pair<std::u16string, CXBuffer>> m_fichiers;  ///< Paths and PNG bytes.
    CDossierEnCours m_dossier;                                    ///< Kept once a page needs it.
    CFichiersEnAttente m_ecrits;
};

}  // namespace zo
