// document/formats/range_formats.h: the character format and the shading of a range of a story.
#pragma once

#include "document/formats/character_formats.h"
#include "document/formats/paragraph_layouts.h"
#include "document/stories/range.h"
#include "document/undo/action.h"

namespace zo {

/// Reads what all the text has in common. A change splits the runs at the range's ends, and also goes to the marks of
/// the paragraphs that it covers. `PoliceAscii` stands for the fonts that the text needs.
class CMiseEnFormeDocPlage final : public CMiseEnFormeDoc {
public:
    explicit CMiseEnFormeDocPlage(Ref<CPlageDocument> plage) : m_plage(std::move(plage)) {}

    IDocument* piGetHistoire() const override { return m_plage->piGetHistoire(); }
    std::optional<ValeurCaractere> vLit(EProprieteCaractere propriete) const override;
    void vModifie(EProprieteCaractere propriete, const ValeurCaractere& valeur) override;
    void vAppliqueFormat(const CMiseEnFormeCaractere& format) override;
    std::optional<uint32_t> vnGetPositionAttente() const override;
    CMiseEnFormeCaractere vGetFormatPosition() const override;
    /// A range without a document has no piece, and reads as pieces that differ.
    EAbsence veGetAbsence() const override { return EAbsence::Melee; }

private:
    const Ref<CPlageDocument> m_plage;
};

/// Has nothing of a paragraph's layout but the shading, which is that of the runs.
class CMiseEnPageDocPlage final : public CMiseEnPageDoc {
public:
    explicit CMiseEnPageDocPlage(Ref<CPlageDocument> plage) : m_plage(std::move(plage)) {}

    IDocument* piGetHistoire() const override { return m_plage->piGetHistoire(); }
    bool vbAccepteBordures() const override { return false; }
    /// No colour when its runs differ, which no file holds and the language refuses when it is given back: automatic
    /// would be written over them all; so for a range over no run. Automatic when none of them has a shading.
    CCouleur vGetCouleurOmbrage() const override;

private:
    std::optional<ValeurFond> vGetFond() const override;
    std::optional<CCouleur> vGetRemplissage() const override;
    void vModifieOmbrage(EditionTrame edition) override;

    const Ref<CPlageDocument> m_plage;
};

/// Gives a stretch of text a whole format, as a step of a command that is being applied. Null when nothing changed.
Ref<IRestauration> pclAppliqueFormatCaractere(IDocument& histoire, STEtendue etendue,
                                              const CMiseEnFormeCaractere& format);

}  // namespace zo
