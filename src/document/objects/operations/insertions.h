// document/objects/operations/insertions.h: what the language can insert into a story, and where.
#pragma once

#include <functional>

#include "document/objects/text/fragment.h"

namespace zo {

class CDocElementVM;
class CDocParagrapheVM;
class CTexteRiche;
class CValeurVM;
class IChargeurImage;

/// Inserts its content at a position counted from 0, or at the end for a negative one, and answers what that covers; a
/// place that it refuses is the error's. It is called under the write lock, and borrows its source.
using Insertion = std::function<Ref<CPlageDocument>(CTexteRiche& cible, int32_t position, CXError& erreur)>;

Insertion InsertionDeTexte(std::u16string_view texte);
Insertion InsertionDeTableau(int32_t colonnes, int32_t lignes);
// These five take their copy at once, so the source may be what is about to be replaced, or lie in another document
// whose writer waits to read the one that takes it.
Insertion InsertionDeDocument(CDocument& source);
Insertion InsertionDeParagraphe(const CDocParagrapheVM& source);
Insertion InsertionDePlage(const CPlageDocument& source);
Insertion InsertionDElement(const CDocElementVM& source);
/// The value is an image, its bytes or its name.
Insertion InsertionDImage(const CValeurVM& source, IChargeurImage* chargeur);

// Each is one step to undo, and answers a fragment over what was inserted. Each answers null, with an error, for a
// story that an edit has taken away (700092), for a place past the story's last paragraph mark (700073), where nothing
// can go, for a content given a place that its edit refuses (700073), such as the inside of a field's result, and for a
// paragraph, a fragment or an element of a story that an edit has taken away, or an element removed from its story
// (700092), and for a value that gives no picture that can be read (with the host's reason).

/// The position counts from 1; 0 and less stand for the end.
Ref<CDocFragmentVM> pclInsereA(IDocument& histoire, int32_t position, const Insertion& insertion, CXError& erreur);
/// Both answer null, with an error, for a fragment that is not attached. After a fragment that ends past the last
/// paragraph mark is the end of the story. A content refused in place of a fragment leaves the fragment's own as it
/// was.
Ref<CDocFragmentVM> pclInsereALaPlaceDe(CDocFragmentVM& fragment, const Insertion& insertion, CXError& erreur);
Ref<CDocFragmentVM> pclInsereApres(const CDocFragmentVM& fragment, const Insertion& insertion, CXError& erreur);

}  // namespace zo
