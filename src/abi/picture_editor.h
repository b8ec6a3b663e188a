// abi/picture_editor.h: the platform's interactive picture editor.
#pragma once

#include "abi/host_components.h"
#include "abi/painting/image.h"

namespace zo {

class CXString;

enum class EStatutEditionImage : uint32_t { Abandon = 0, Succes = 1, Echec = 2 };

/// How the user wants the edited picture to be stored. Any other value leaves the choice open.
enum class EGenreImageEditee : uint32_t { Bitmap = 0, Photo = 3, Palette = 4 };

class IEditeurImage : public IComposantHote {
public:
    static constexpr STIdentiteComposant kIdentite{1, 78, u"FactoryPIC"};

    /// Lets the user change `image`, over a rectangle of one of the host's windows, and returns once that is done.
    /// `fichier` stays empty unless the editor has saved the result in a file itself.
    virtual EStatutEditionImage veEdite(IImagePNT& image, void* fenetre, const CXRect& rectangle,
                                        EGenreImageEditee& genre, CXString& fichier, CXError* erreur) = 0;

protected:
    ~IEditeurImage() = default;
};

}  // namespace zo
