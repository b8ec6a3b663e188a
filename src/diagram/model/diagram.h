// diagram/model/diagram.h: one diagram: its elements, grid, background and page format, its editor and its file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "abi/diagram/diagram_model.h"
#include "diagram/model/group.h"
#include "diagram/model/page_format.h"
#include "runtime/streams/file_stream.h"

namespace zo {

class CValeurVM;
class IContexteDessinateurHTML;

struct STNombrePages {
    uint32_t colonnes = 0, lignes = 0;
    bool operator==(const STNombrePages&) const = default;
};

enum class EModeContenu : uint32_t { Vue = 0, Page = 2 };

class CDiagramme final : public CObjetLangage<CDiagramme, ETypeModele::Diagramme, IModeleDiagramme>,
                         public IImpressionDiagramme,
                         public CCiblePoignee {
public:
    static constexpr double kGrilleParDefaut = 10;
    static constexpr double kGrilleMin = 2;

    /// An editor that is given owns the diagram.
    explicit CDiagramme(IEditeurModele* editeur = nullptr);
    ~CDiagramme() override;

    void vAddRef() const override { CObjetLangage::vAddRef(); }
    void vRelease() const override { CObjetLangage::vRelease(); }

    CDiagGroupeRacine& Racine() const { return *m_racine; }
    CDiagMiseEnPage& MiseEnPage() const { return *m_miseEnPage; }

    /// Null when there is none, or when it is gone.
    IEditeurModele* pGetEditeur() const { return m_editeur.get(); }
    /// For a diagram without one: here the diagram owns the editor.
    void AdopteEditeur(Ref<IEditeurModele> editeur);

    // Settings. The setters can be undone.

    /// As stored: a file may hold any value.
    double dGetGrille() const { return m_dGrille; }
    /// The step to compute with.
    double dGetPasGrille() const;
    /// Ignores a step below `kGrilleMin`.
    void SetGrille(double pas);
    CCouleur GetCouleurFond() const { return m_couleurFond; }
    void SetCouleurFondDiagramme(CCouleur couleur);
    /// With an editor, records the change as one step that repaints the whole view.
    void ModifieReglage(std::function<void()> applique, std::function<void()> annule);

    // Content. None of these can be undone.

    /// The editor places an element that has no place yet.
    void AjouteElementDiagramme(Ref<CDiagForme> element);
    void RetireElementDiagramme(const CDiagForme& element);
    /// All but the page format.
    void CopieDepuis(const CDiagramme& source);
    /// The grid and the page format stay.
    void Vide();
    void NotifieDiagrammeElement(const CDiagForme& element, EMoment moment);

    // Extent and pages.

    CRectF RectangleEnglobantEnfants() const { return m_racine->RectangleEnglobantEnfants(); }
    CSizeF GetTailleContenu(EModeContenu mode) const;
    /// One page without a page format.
    STNombrePages nGetNombrePages() const;
    /// A4 pages without a page format.
    STNombrePages GetPagesImpression() const;
    /// Remembers the count before a change; after it, repaints the view and answers true when the count differs.
    bool bMetAJourNombrePages(EMoment moment);

    uint32_t nGetNombrePagesImpression() override;
    void ImprimePage(IPeintre& peintre, int32_t page) override;
    /// The path of the file last kept, empty when none ever was. A load from a library or from bytes keeps no file and
    /// leaves it: printing names the last file that the diagram was read from or written to, as the host expects.
    const char16_t* pszGetChemin() const override { return m_sChemin.c_str(); }
    bool bPortrait() const override;
    CXSize GetTaillePage() const override;

    /// What formatted texts are drawn with: made by the first drawing that needs it, dropped when the zoom changes.
    Ref<IContexteDessinateurHTML>& ContexteTexteRiche() { return m_contexteTexteRiche; }

    // The stored form. A load that fails leaves the diagram, its undo steps and its file as they were.

    /// False, with 700116 in `erreur` and nothing written, for a tree nested deeper than a read accepts.
    bool bEcritDiagramme(CFluxMemoire& flux, CXError* erreur = nullptr) const;
    /// Empty when the diagram cannot be written.
    std::vector<uint8_t> Octets() const;
    /// The bytes that the language reads, as a save writes them: a drag under way is cancelled first.
    std::vector<uint8_t> OctetsPourLangage();
    /// Closes the file kept before, as a load of bytes does; printing still names it.
    bool bLitDiagramme(CFluxMemoire& flux, CXError& erreur) override;
    /// Reads what follows the body with `suite`, against the top level that was read, before the diagram takes it: when
    /// either read fails, the diagram stays as it was.
    bool bLitDiagramme(CFluxMemoire& flux, CXError& erreur, const std::function<bool(const CDiagGroupe&)>& suite);
    bool bChargeDepuisOctets(std::span<const uint8_t> octets, CXError& erreur);
    /// The same, and keeps the file at `chemin` open, as a load of that file would; a refused body opens no file.
    bool bChargeDepuisOctets(std::span<const uint8_t> octets, std::u16string_view chemin, CXError& erreur);
    bool bChargeDiagramme(const char16_t* chemin, IVMHote* vm, CXError& erreur) override;
    bool bSauveDiagramme(std::u16string_view chemin, CXError& erreur);
    /// A text is a path, a buffer or an image value holds the bytes; any other value changes nothing.
    bool bAffecteValeur(const CValeurVM& valeur, const STAppel& appel);
    /// Keeps a file open, for reading only when it cannot be written.
    bool bOuvreFichier(std::u16string_view chemin);
    bool bLectureSeule() const;

    Ref<IImpressionDiagramme> piGetImpression() override { return Ref<IImpressionDiagramme>(this); }
    void vCopieDepuis(const CDiagramme& source, const STAppel&) override { CopieDepuis(source); }
    void vReinitialise(const STAppel&) override;

private:
    /// A file to keep open, with its path; no stream when it could not be opened.
    struct STFichierGarde {
        std::unique_ptr<CXStreamFichier> flux;
        std::u16string chemin;
    };

    bool bSerialiseDiagramme(CArchiveDiagramme& archive);
    /// Once the content is replaced, and before the editor hears of it, the file that `ouvre` (when given) opens
    /// becomes the kept one. It is opened only when the body, and what `suite` reads after it, could be read.
    bool bLitCorps(CFluxMemoire& flux, CXError& erreur, const std::function<STFichierGarde()>& ouvre,
                   const std::function<bool(const CDiagGroupe&)>& suite = {});
    void SignaleContenuRemplace();
    /// Throws `std::bad_alloc` when memory runs short, whether here or in the file layer.
    static STFichierGarde OuvreFichier(std::u16string_view chemin);
    /// None closes the kept file, and leaves the path of the last one.
    void GardeFichier(STFichierGarde fichier) noexcept;
    /// After a load for the file at `fichier.chemin`: the diagram takes that path, with or without a stream on it. A
    /// load that names no file, as a library's, leaves the path of the last one.
    void NommeEtGardeFichier(STFichierGarde fichier) noexcept;
    void FermeFichier() noexcept { m_fichier.reset(); }

    Ref<CDiagGroupeRacine> m_racine;
    Ref<CDiagMiseEnPage> m_miseEnPage;
    double m_dGrille = kGrilleParDefaut;
    CCouleur m_couleurFond = kFondParDefaut;
    STNombrePages m_nombrePages;
    Poignee<IEditeurModele> m_editeur;
    Ref<IEditeurModele> m_editeurAdopte;
    Ref<IContexteDessinateurHTML> m_contexteTexteRiche;
    std::unique_ptr<CXStreamFichier> m_fichier;
    std::u16string m_sChemin;
};

}  // namespace zo
