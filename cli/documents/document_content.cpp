/*
 * Moves a document between DocumentContent and the simulated host's sim::Document in both
 * directions. BuildDocument adds the arts in list order, resolves parents, selection and key art
 * by name through the document's index, and sets the colour model last; CaptureDocument walks the
 * arts in the document's order and turns each handle back into a name.
 */
#include "cli/documents/document_content.h"

namespace cli {

void BuildDocument(const DocumentContent& content, sim::Document& document) {
  // Names are unique and every parent is listed before its children (loading checks both), so the
  // document's own index of names finds each parent and each selected art.
  const auto handle = [&document](const std::string& name) { return document.FindArt(name); };
  for (const ArtContent& art : content.arts) {
    sim::ArtDescription artDescription;
    artDescription.name = art.name;
    artDescription.type = art.type;
    artDescription.parent = art.parent ? handle(*art.parent) : nullptr;
    artDescription.layerGroup = art.layerGroup;
    artDescription.attributes = art.attributes;
    artDescription.style = art.appearance;
    document.AddArt(artDescription);
  }
  std::vector<ArtHandle> selection;
  for (const std::string& name : content.selection) selection.push_back(handle(name));
  document.SetSelection(std::move(selection));
  // An absent keyObject passes a null handle as the key art.
  document.SetKeyArt(content.keyObject ? handle(*content.keyObject) : nullptr);
  document.SetColourModel(content.colourModel);
}

DocumentContent CaptureDocument(const sim::Document& document) {
  DocumentContent content;
  content.colourModel = document.ColourModel();
  for (ArtHandle handle : document.Arts()) {
    const sim::ArtDescription& artDescription = document.DescriptionOf(handle);
    ArtContent art;
    art.name = artDescription.name;
    art.type = artDescription.type;
    // A null parent handle leaves parent empty, so the art is saved without one.
    if (artDescription.parent != nullptr) art.parent = document.NameOf(artDescription.parent);
    art.layerGroup = artDescription.layerGroup;
    art.attributes = artDescription.attributes;
    // The appearance is taken from StyleOf rather than from the style in the art's description.
    art.appearance = document.StyleOf(handle);
    content.arts.push_back(std::move(art));
  }
  for (ArtHandle handle : document.Selection()) content.selection.push_back(document.NameOf(handle));
  if (document.KeyArt() != nullptr) content.keyObject = document.NameOf(document.KeyArt());
  return content;
}

}  // namespace cli
