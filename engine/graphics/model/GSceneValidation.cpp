/*
 * Checks a decoded model's indices and ranges against the arrays they point into, so that later
 * code can follow them without testing each one. ValidateGScene runs a temporary cValidator whose
 * checks stop at the first failure, leaving the reason in the caller's error string; on success
 * that string is not touched. The order matters: ranges are checked before anything is indexed
 * through them, both inside each check and between checks. Nothing in the content is changed.
 */
#include "graphics/model/GSceneValidation.h"

#include <cstring>
#include <vector>

namespace {

class cValidator
{
public:
    cValidator(const sGSceneContent& content, std::string& error) : c(content), m_error(error) {}

    // The && chain stops at the first check that fails. PartAnimation indexes vertex and bone
    // channels without testing the ranges, so ChannelLists and Skeletons must stay ahead of Parts.
    bool Run()
    {
        // Parts last: their animation checks follow the channel lists and skeletons checked before.
        return Names() && Materials() && Motions() && CollisionShapes() && ChannelLists() && Skeletons() && Parts();
    }

private:
    // Always returns false, so a check can be written as condition || Fail(...) and both set the
    // message and give the result.
    bool Fail(const std::string& what)
    {
        m_error = what;
        return false;
    }
    // A reversed range is refused, and an empty one passes even at the very end: with 5 elements,
    // 5 to 5 and 2 to 5 are accepted, 4 to 6 and 3 to 2 are not.
    static bool Within(const sGSceneRange& range, size_t count) { return range.first <= range.end && range.end <= count; }
    bool Name(uint32_t index, const char* what)
    {
        return index < c.nameOffsets.size() || Fail(std::string(what) + " name index outside the name table");
    }

    bool Names()
    {
        for (uint32_t offset : c.nameOffsets) {
            // A name needs a zero byte at or after its offset, still inside the pool, or reading
            // it as a C string would run off the end. In a pool of "ab", a zero and "cd", offset 0
            // passes and offset 3 fails. The size test comes first so that the length given to
            // memchr cannot wrap.
            if (offset >= c.namePool.size() || !std::memchr(c.namePool.data() + offset, 0, c.namePool.size() - offset))
                return Fail("name outside the name pool");
        }
        for (uint32_t index : c.textureNames)
            if (!Name(index, "texture"))
                return false;
        for (const sGSceneClip& clip : c.clips)
            if (!Name(clip.nameIndex, "clip"))
                return false;
        for (const sGSceneSkinBone& bone : c.skinBones)
            if (!Name(bone.nameIndex, "skin bone") || !Within(bone.influences, c.influences.size()))
                return Fail("skin bone names or influences outside the model");
        return true;
    }

    bool Materials()
    {
        for (const sGSceneMaterial& material : c.materials)
            if (!Within(material.addressModes, c.addressModes.size()) ||
                !Within(material.textureNames, c.textureNames.size()))
                return Fail("material layers outside the model");
        return true;
    }

    bool Parts()
    {
        for (const sGScenePart& part : c.parts) {
            if (!Name(part.nameIndex, "part"))
                return false;
            if (!Within(part.materials, c.materials.size()) || !Within(part.clips, c.clips.size()) ||
                !Within(part.keyTimes, c.keyTimes.size()))
                return Fail("part materials, clips or key times outside the model");
            // The buffer number is tested first, since the second half of the condition indexes
            // vertexBuffers with it; the index buffer test below works the same way.
            if (part.vertexBuffer >= c.vertexBuffers.size() ||
                !Within(part.vertices, c.vertexBuffers[part.vertexBuffer].vertexCount))
                return Fail("part vertices outside the vertex buffers");
            if (part.indexBuffer >= c.indexBufferSizes.size() ||
                !Within(part.indices, c.indexBufferSizes[part.indexBuffer]))
                return Fail("part indices outside the index buffers");
            for (uint32_t m = part.materials.first; m < part.materials.end; ++m) {
                const sGSceneMaterial& material = c.materials[m];
                // A material draws three indices per primitive, and firstIndex counts from the
                // start of the index buffer, not of the part. With part indices 300 to 600,
                // firstIndex 540 and 20 primitives end at 600 and pass, while 21 end at 603 and
                // fail. The 64-bit sum keeps a huge primitive count from wrapping into range.
                const uint64_t end = uint64_t(material.firstIndex) + uint64_t(material.primitiveCount) * 3;
                if (material.firstIndex < part.indices.first || end > part.indices.end)
                    return Fail("material draws indices outside its part");
            }
            if (!PartIndices(part) || !PartAnimation(part))
                return false;
        }
        return true;
    }

    bool PartIndices(const sGScenePart& part)
    {
        // With only the layout decoded there is no index data, so there is nothing to check and
        // the part passes.
        if (part.indexBuffer >= c.indexData.size())
            return true;
        const std::vector<uint16_t>& indices = c.indexData[part.indexBuffer];
        // Index values count from the part's first vertex: a part with vertices 100 to 150 may use
        // 0 to 49. Reading indices[i] relies on Parts having checked the range against the
        // buffer's size.
        for (uint32_t i = part.indices.first; i < part.indices.end; ++i)
            if (indices[i] >= part.vertices.Count())
                return Fail("index outside its part's vertices");
        return true;
    }

    // Every channel the part's keys index holds at least one key per key time.
    bool PartAnimation(const sGScenePart& part)
    {
        const uint32_t keys = part.keyTimes.Count();
        switch (part.animationKind) {
        case GSCENE_ANIMATION_VERTEX: {
            if (part.animationDataIndex >= c.channelLists.size())
                return Fail("vertex animation without its channel list");
            const sGSceneRange channels = c.channelLists[part.animationDataIndex].channels;
            // Unlike a bone track, a vertex channel may not be empty when the part has key times.
            for (uint32_t i = channels.first; i < channels.end; ++i)
                if (c.vertexChannels[i].keys.Count() < keys)
                    return Fail("vertex channel with fewer keys than its part");
            return true;
        }
        case GSCENE_ANIMATION_TEXTURE:
            return part.animationDataIndex < c.flipBooks.size() || Fail("flip-book animation without its record");
        case GSCENE_ANIMATION_SKELETAL: {
            if (part.animationDataIndex >= c.skeletons.size())
                return Fail("skeletal animation without its skeleton");
            const sGSceneRange channels = c.skeletons[part.animationDataIndex].boneChannels;
            for (uint32_t i = channels.first; i < channels.end; ++i) {
                const sGSceneBoneChannel& channel = c.boneChannels[i];
                // A bone may leave out a whole track, but one that is present must cover every key
                // time: for 30 key times, 0 or 30 rotation keys pass and 29 fail.
                for (const sGSceneRange* range : {&channel.scaleKeys, &channel.rotationKeys, &channel.positionKeys})
                    if (!range->IsEmpty() && range->Count() < keys)
                        return Fail("bone channel with fewer keys than its part");
            }
            return true;
        }
        // Other kinds, GSCENE_ANIMATION_NONE among them, pass without a look at
        // animationDataIndex.
        default:
            return true;
        }
    }

    bool Motions()
    {
        for (const sGSceneMotion& motion : c.motions) {
            if (!Name(motion.nameIndex, "motion"))
                return false;
            // Colours are checked against the rotation keys because they share that array of
            // four-float values.
            if (!Within(motion.keyTimes, c.keyTimes.size()) || !Within(motion.positions, c.vector3Data.size()) ||
                !Within(motion.scales, c.vector3Data.size()) || !Within(motion.rotations, c.rotationKeys.size()) ||
                !Within(motion.colours, c.rotationKeys.size()))
                return Fail("motion keys outside the model");
        }
        return true;
    }

    bool CollisionShapes()
    {
        for (const sGSceneCollisionShape& shape : c.collisionShapes) {
            if (!Name(shape.nameIndex, "collision shape"))
                return false;
            if (!Within(shape.points, c.vector3Data.size()) || !Within(shape.triangles, c.collisionIndices.size()))
                return Fail("collision shape outside the model");
            // A polygon's triangle range must still lie inside the model, but its contents are not
            // held to the triangle rules below.
            if (shape.kind == GSCENE_COLLISION_POLYGON)
                continue;
            if (shape.triangles.Count() % 3 != 0)
                return Fail("collision mesh with a partial triangle");
            // Collision indices count from the shape's own first point, so the limit is its number
            // of points and not the size of the shared array.
            for (uint32_t i = shape.triangles.first; i < shape.triangles.end; ++i)
                if (c.collisionIndices[i] >= shape.points.Count())
                    return Fail("collision triangle outside its points");
        }
        return true;
    }

    bool ChannelLists()
    {
        for (const sGSceneChannelList& list : c.channelLists)
            if (!Within(list.channels, c.vertexChannels.size()))
                return Fail("channel list outside the model");
        // Goes over every channel in the model, including those no list refers to, so a range into
        // vertexChannels needs no further check of its channels' keys.
        for (const sGSceneVertexChannel& channel : c.vertexChannels) {
            if (channel.kind > GSCENE_CHANNEL_TEXTURE7)
                return Fail("vertex channel of an unknown kind");
            if (!Within(channel.keys, c.keyData.size()))
                return Fail("vertex channel keys outside the model");
            // Positions and normals take their key data from the 3-float array, texture channels
            // from the 2-float one.
            const size_t dataCount = channel.kind == GSCENE_CHANNEL_POSITION || channel.kind == GSCENE_CHANNEL_NORMAL
                                         ? c.vector3Data.size()
                                         : c.vector2Data.size();
            if (channel.kind == GSCENE_CHANNEL_COLOUR)
                continue;
            for (uint32_t k = channel.keys.first; k < channel.keys.end; ++k)
                if (!Within(c.keyData[k].data, dataCount))
                    return Fail("vertex key data outside the model");
        }
        return true;
    }

    bool Skeletons()
    {
        for (const sGSceneBoneChannel& channel : c.boneChannels)
            if (!Within(channel.scaleKeys, c.vector3Data.size()) || !Within(channel.positionKeys, c.vector3Data.size()) ||
                !Within(channel.rotationKeys, c.rotationKeys.size()))
                return Fail("bone channel keys outside the model");
        // Must come before BoneTree, which follows child ranges straight into the bones array.
        for (const sGSceneBone& bone : c.bones)
            if (!Within(bone.children, c.bones.size()))
                return Fail("bone children outside the model");
        for (const sGSceneSkeleton& skeleton : c.skeletons) {
            if (!Within(skeleton.skinBones, c.skinBones.size()) || !Within(skeleton.rootBones, c.bones.size()) ||
                !Within(skeleton.boneChannels, c.boneChannels.size()))
                return Fail("skeleton outside the model");
            if (!BoneTree(skeleton.rootBones))
                return false;
        }
        return true;
    }

    // The bones under the roots form a tree: no bone is reached twice (which also rules out
    // cycles and trees that grow exponentially), and it nests at most kGSceneMaxBoneDepth deep.
    bool BoneTree(const sGSceneRange& roots)
    {
        // Made anew for each call, so two skeletons may share bones; only a repeat within one
        // skeleton is refused.
        std::vector<bool> reached(c.bones.size(), false);
        struct sLevel
        {
            sGSceneRange range;
            uint32_t next;
        };
        // An explicit stack replaces recursion, so a deep file cannot exhaust the call stack. Each
        // entry is a range of sibling bones and the next one to visit, and the roots are the first
        // level.
        std::vector<sLevel> stack{{roots, roots.first}};
        while (!stack.empty()) {
            sLevel& level = stack.back();
            if (level.next >= level.range.end) {
                stack.pop_back();
                continue;
            }
            // Advanced before the children are pushed, so the walk resumes at the next sibling
            // once they are done. The push may also move the stack's storage, after which level
            // must not be used.
            const uint32_t bone = level.next++;
            // Say root 0 has children 1 to 3 and bone 1 has children 2 to 3. Bone 2 is marked
            // under bone 1, then met again as the second child of 0, and the model is refused. As
            // no bone is expanded twice, the walk always ends.
            if (reached[bone])
                return Fail("bone reached twice in its tree");
            reached[bone] = true;
            if (!c.bones[bone].children.IsEmpty()) {
                // The stack size counts the levels in use, with the roots as one, so a child range
                // is refused once kGSceneMaxBoneDepth levels are open.
                if (stack.size() >= kGSceneMaxBoneDepth)
                    return Fail("bone tree nests too deep");
                stack.push_back({c.bones[bone].children, c.bones[bone].children.first});
            }
        }
        return true;
    }

    // Both members refer to the caller's objects, so a validator must not outlive them.
    const sGSceneContent& c;
    std::string& m_error;
};

}  // namespace

bool ValidateGScene(const sGSceneContent& content, std::string& error)
{
    return cValidator(content, error).Run();
}
