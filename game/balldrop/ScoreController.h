#pragma once
// The ball-drop game's score and level, on the object named "LevelManager". At start it reads the stored
// "Level" and "Score" (0 when absent; scrambled save files) and shows the level as stored (the first is
// 0), the next level and the score on its labels (world or user-interface text). Every frame that the ball (the object tagged "Player") reaches a new lowest
// height below 0, the progress bar shows height / course length (SetEnd gives the course's end). Each
// broken ring adds a point (AddPoint); SaveScore and AddLevel store the score and the next level. For the
// end panels it tells the best score and how far down the course the ball has come.
#include "engine/scene/Component.h"

namespace engine {
class Slider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class ScoreController : public engine::Component {
public:
    engine::Ref<engine::GameObject> currentLevel;  // labels
    engine::Ref<engine::GameObject> nextLevel;
    engine::Ref<engine::GameObject> currentScore;
    engine::Ref<engine::Slider> bar;

    void Start() override;
    void Update() override;
    void AddPoint();
    void SaveScore();
    void AddLevel();
    void SetEnd(float y);  // world height of the course's end (below the start)

    int CurrentScore() const { return _currentScore; }
    void SetCurrentScore(int score) { _currentScore = score; }
    int Level() const { return _level; }
    // The stored "HightScore" or the current score, whichever is higher (0 with neither).
    int BestScore() const;
    // Whole percent (0 to 100) of the way from the top (this object's height) to the course's end that the
    // ball's lowest point so far has covered; 0 before SetEnd.
    int DepthPercent() const;

    static void Describe(engine::TypeBuilder<ScoreController>& t);

private:
    int _level = 0;
    int _currentScore = 0;
    float _startPos = 0.0f;
    float _endPos = 0.0f;
    engine::Ref<engine::GameObject> _player;  // the ball
    float _lastPlayerY = 0.0f;
    float _topY = 0.0f;     // world height the course starts at
    float _lowestY = 0.0f;  // the ball's lowest world height so far
};
