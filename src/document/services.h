// document/services.h: what the document needs of the sub-folders that are built on it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "document/layout_interface.h"
#include "runtime/text/host_string.h"

namespace zo {

class CElementW_sectPr;
class CPlageDocument;
class IChampsMiseEnPage;
class IElementVM;

/// The classes of fields, which masks combine.
enum EClasseChamp : uint32_t {
    kChampAutre = 1,
    kChampPage = 2,
    kChampNombrePages = 4,
    kChampNomFichier = 8,
    kChampTableDesMatieres = 16,
    kChampRenvoiPage = 32,
    /// Those that wait for the layout.
    kChampsDeMiseEnPage = kChampPage | kChampNombrePages | kChampTableDesMatieres | kChampRenvoiPage,
};

struct STMotDocument {
    CXString texte;
    uint32_t premier = 0;
    uint32_t dernier = 0;
    uint32_t langue = 0;
};

/// Checks the spelling of one story.
class ICorrecteurDocument : public IObjetRefCompte {
public:
    /// Stops for good, and takes its marks away.
    virtual void Detache() = 0;
    /// Asks its worker to stop, without waiting for it; true once the worker has ended, when `Detache` waits for
    /// nothing and may be called under the story's lock.
    virtual bool bDemandeFin() = 0;
    virtual std::optional<STMotDocument> nMotA(uint32_t position) = 0;

protected:
    ~ICorrecteurDocument() = default;
};

/// The document does without an entry that is null. Tests put their own in.
struct STServicesDocument {
    Ref<ITexteRiche> (*creeTexteRiche)(IDocument& histoire) = nullptr;
    Ref<IPagesDocument> (*creeMoteurMiseEnPage)(CDocument& document) = nullptr;
    Ref<ICorrecteurDocument> (*creeCorrecteur)(IDocument& histoire) = nullptr;

    /// Called under the story's write lock.
    void (*metAJourChamps)(IDocument& histoire, uint32_t classes, bool bAvecSousDocuments) = nullptr;
    /// The same for the fields that meet a span of one story.
    void (*metAJourChampsPlage)(IDocument& histoire, uint32_t classes, STEtendue etendue) = nullptr;
    /// For the fields that the layout shows by itself.
    IChampsMiseEnPage* champsMiseEnPage = nullptr;

    // What the host's control shows of a selection. Called under the read lock, like all that follow.
    using Resume = Ref<IObjetRefCompte> (*)(IDocument& histoire, STEtendue etendue, EModeVue mode);
    Resume resumeMiseEnForme = nullptr;
    Resume resumeParagraphe = nullptr;

    // The language's objects.
    Ref<IElementVM> (*creeFragment)(Ref<CPlageDocument> plage) = nullptr;
    Ref<IElementVM> (*creeSection)(CDocument& document, CElementW_sectPr& section) = nullptr;
};

STServicesDocument& ServicesDocument();

}  // namespace zo
