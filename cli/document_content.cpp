/*
 * Converts between the name-based DocumentContent read from a file and a sim::Document whose arts
 * are known by handles. BuildDocument adds the arts in list order and keeps a map from name to
 * handle, so parents, the selection and the key art can be resolved by name. CaptureDocument walks
 * the document's arts and records each one, with parent, selection and key art turned back into
 * names.
 */
#include "cli/document_content.h"

#include <unordered_map>

namespace cli {

void BuildDocument(const DocumentContent& content, sim::Document& document) {
  std::unordered_map<std::string, ArtHandle> handles;
  for (const ArtContent& art : content.arts) {
    sim::ArtSpec artSpec;
    artSpec.name = art.name;
    artSpec.type = art.type;
    // handles.at throws std::out_of_range when the parent has not been added yet, so a parent must
    // be listed before its children, as the loader requires.
    artSpec.parent = art.parent ? handles.at(*art.parent) : nullptr;
    artSpec.layerGroup = art.layerGroup;
    artSpec.attributes = art.attributes;
    artSpec.style = art.appearance;
    handles[art.name] = document.AddArt(artSpec);
  }
  // The selection and the key art are set only after every art exists, because they may name any
  // art in the list.
  std::vector<ArtHandle> selection;
  for (const std::string& name : content.selection) selection.push_back(handles.at(name));
  document.SetSelection(std::move(selection));
  document.SetKeyArt(content.keyObject ? handles.at(*content.keyObject) : nullptr);
  document.SetColourModel(content.colourModel);
}

DocumentContent CaptureDocument(const sim::Document& document) {
  DocumentContent content;
  content.colourModel = document.ColourModel();
  for (ArtHandle handle : document.Arts()) {
    const sim::ArtSpec& artSpec = document.SpecOf(handle);
    ArtContent art;
    art.name = artSpec.name;
    art.type = artSpec.type;
    // An art without a parent gets no parent entry, as when the key is absent from the file.
    if (artSpec.parent != nullptr) art.parent = document.NameOf(artSpec.parent);
    art.layerGroup = artSpec.layerGroup;
    art.attributes = artSpec.attributes;
    art.appearance = document.StyleOf(handle);
    content.arts.push_back(std::move(art));
  }
  for (ArtHandle handle : document.Selection()) content.selection.push_back(document.NameOf(handle));
  if (document.KeyArt() != nullptr) content.keyObject = document.NameOf(document.KeyArt());
  return content;
}

}  // namespace cli
